// One frame through the plug-in: the smart pre-render with its record kept
// for the render, the render over worlds the host makes, and the delete of
// the record as the host does it.
#include "host/HostConstants.h"
#include "standin_host/EffectInstance.h"
#include "standin_host/PreRenderCallbacks.h"
#include "standin_host/RenderCallbacks.h"

namespace standin {

void EffectInstance::DeletePendingRecord() {
  // Only the host's call of the delete function may dispose of the record.
  host_.Handles().SetHostOwned(static_cast<PF_Handle>(pending.pre_render_data), false);
  if (pending.delete_func != nullptr) {
    pending.delete_func(pending.pre_render_data);
    host_.Suites().EndCommand();
  }
  pending = PendingRender{};
}

PF_Err EffectInstance::PreRender() {
  // The host deletes a record whose frame was never rendered.
  DeletePendingRecord();
  last_pre_render = PreRenderExchange{};
  PF_PreRenderInput input{};
  input.output_request.rect = output_request_rect;
  input.output_request.channel_mask = 15;
  input.bitdepth = 8;
  PF_PreRenderOutput output = pre_render_output_preset;
  PF_PreRenderCallbacks callbacks = MakePreRenderCallbacks();
  PF_PreRenderExtra extra{&input, &output, &callbacks};
  host_.rendering = true;
  const PF_Err err = Send(23, &extra);
  host_.rendering = false;
  last_pre_render.result = err;
  last_pre_render.output = output;
  if (err == PF_Err_NONE) {
    pre_render_rect_rules.Check(input.output_request.rect, pre_render_output_preset,
                                input_max_result_rect, output);
  }
  if (output.pre_render_data != nullptr) {
    pending = PendingRender{output.pre_render_data, output.delete_pre_render_data_func};
    host_.Handles().SetHostOwned(static_cast<PF_Handle>(output.pre_render_data), true);
  }
  return err;
}

void EffectInstance::MakeRenderWorlds() {
  const A_long width = output_request_rect.right - output_request_rect.left;
  const A_long height = output_request_rect.bottom - output_request_rect.top;
  if (render_input == nullptr) {
    render_input = std::make_unique<HostWorld>(PF_PixelFormat_ARGB32, width, height);
    render_input->FillPattern(1);
  }
  if (render_output == nullptr) {
    render_output = std::make_unique<HostWorld>(render_input->Format(), width, height);
  }
}

PF_Err EffectInstance::Render() {
  MakeRenderWorlds();
  pixels_checked_out.clear();
  PF_SmartRenderInput input{};
  input.output_request.rect = output_request_rect;
  input.output_request.channel_mask = 15;
  input.bitdepth = BitDepthOf(render_output->Format());
  input.pre_render_data = pending.pre_render_data;
  PF_SmartRenderCallbacks callbacks = MakeSmartRenderCallbacks();
  PF_SmartRenderExtra extra{&input, &callbacks};
  host_.rendering = true;
  const PF_Err err = Send(24, &extra);
  host_.rendering = false;
  record_locks_after_render =
      host_.Handles().LockCount(static_cast<PF_Handle>(pending.pre_render_data));
  DeletePendingRecord();
  return err;
}

}  // namespace standin
