// The result check of the fuzz invariants. The entry point turns any
// exception it did not expect into 512, so 512 may pass only where the
// plug-in answers it of its own: global setup refused its handle.
#include <gtest/gtest.h>

#include "fuzzing/Invariants.h"
#include "host/HostConstants.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/PluginLibrary.h"
#include "standin_host/StandInHost.h"

namespace {

class InvariantsTest : public ::testing::Test {
 protected:
  InvariantsTest()
      : plugin_(TAVRELIO_PLUGIN64_PATH),
        instance_(host_, plugin_, "Tavrelio"),
        checks_(host_, instance_) {}

  // The fuzz program's way through the effect's setup: each command checked.
  void Apply() {
    checks_.AfterCommand("GLOBAL_SETUP", instance_.GlobalSetup());
    checks_.AfterCommand("PARAMS_SETUP", instance_.ParamsSetup());
    checks_.AfterCommand("SEQUENCE_SETUP", instance_.SequenceSetup());
  }

  standin::StandInHost host_;
  standin::PluginLibrary plugin_;
  standin::EffectInstance instance_;
  fuzzing::Invariants checks_;
};

using InvariantsDeathTest = InvariantsTest;

TEST_F(InvariantsTest, GlobalSetupRefusedItsHandleMayAnswer512) {
  host_.Faults().FailFunction("host_new_handle", PF_Err_OUT_OF_MEMORY);
  const PF_Err result = instance_.GlobalSetup();
  ASSERT_EQ(result, PF_Err_INTERNAL_STRUCT_DAMAGED);
  checks_.AfterCommand("GLOBAL_SETUP", result);
}

// What the entry point's catch-all answers looks the same from every
// command; only global setup with its handle refused may give it.
TEST_F(InvariantsDeathTest, A512FromAnyOtherCommandIsABreach) {
  const char* const commands[] = {"SMART_PRE_RENDER", "SMART_RENDER",   "USER_CHANGED_PARAM",
                                  "UPDATE_PARAMS_UI", "SEQUENCE_SETUP", "SEQUENCE_RESETUP",
                                  "SEQUENCE_SETDOWN", "ABOUT",          "COMPLETELY_GENERAL",
                                  "UNKNOWN_SELECTOR", "PARAMS_SETUP",   "GLOBAL_SETUP"};
  Apply();
  ASSERT_EQ(instance_.PreRender(), PF_Err_NONE);
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    EXPECT_DEATH(checks_.AfterCommand(command, PF_Err_INTERNAL_STRUCT_DAMAGED),
                 "is neither one of the plug-in's codes nor one the host gave");
  }
}

// A global setup that got its handle has no reason of its own for 512.
TEST_F(InvariantsDeathTest, A512FromGlobalSetupThatGotItsHandleIsABreach) {
  ASSERT_EQ(instance_.GlobalSetup(), PF_Err_NONE);
  EXPECT_DEATH(checks_.AfterCommand("GLOBAL_SETUP", PF_Err_INTERNAL_STRUCT_DAMAGED),
               "is neither one of the plug-in's codes nor one the host gave");
}

// A code a host call of the command answered with stays acceptable.
TEST_F(InvariantsTest, A512TheHostAnsweredWithIsPassedOn) {
  Apply();
  host_.Faults().FailFunction("checkout_layer", PF_Err_INTERNAL_STRUCT_DAMAGED);
  const PF_Err result = instance_.PreRender();
  ASSERT_EQ(result, PF_Err_INTERNAL_STRUCT_DAMAGED);
  checks_.AfterCommand("SMART_PRE_RENDER", result);
}

}  // namespace
