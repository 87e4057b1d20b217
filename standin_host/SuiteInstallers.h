// Each group of host services registers its tables with a new host here.
#pragma once

#include "host/HostSuites.h"

namespace standin {

class StandInHost;

void InstallBasicSuite(StandInHost& host, SPBasicSuite& basic);
void InstallUtilCallbacks(PF_UtilCallbacks& utils);
void InstallHandleSuites(StandInHost& host);
void InstallAnsiSuite(StandInHost& host);
void InstallUtilitySuite(StandInHost& host);
void InstallWorldSuite(StandInHost& host);
// The suites that work on the project model.
void InstallStreamSuite(StandInHost& host);
void InstallDynamicStreamSuite(StandInHost& host);
void InstallKeyframeSuite(StandInHost& host);
void InstallMemorySuite(StandInHost& host);
void InstallAdvAppSuite(StandInHost& host);
void InstallParamUtilsSuite(StandInHost& host);
void InstallEffectSuites(StandInHost& host);
void InstallCompositionSuites(StandInHost& host);
void InstallRegisterSuite(StandInHost& host);

}  // namespace standin
