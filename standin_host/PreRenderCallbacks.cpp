#include "standin_host/PreRenderCallbacks.h"

#include "standin_host/EffectInstance.h"
#include "standin_host/Rects.h"

namespace standin {

namespace {

PF_Err CheckoutLayer(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_id,
                     const PF_RenderRequest* req, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_CheckoutResult* result) {
  return GatedCall("checkout_layer", ArgText(index, checkout_id, what_time, time_step, time_scale),
                   [&]() -> PF_Err {
                     EffectInstance* instance = EffectInstance::FromEffectRef(effect_ref);
                     if (instance == nullptr || req == nullptr || result == nullptr || index != 0) {
                       return PF_Err_BAD_CALLBACK_PARAM;
                     }
                     instance->last_pre_render.layer_requests.push_back(*req);
                     instance->last_pre_render.checkout_ids.push_back(checkout_id);
                     // The input offers what it has within the area asked for.
                     result->result_rect = Intersection(req->rect, instance->input_result_rect);
                     result->max_result_rect = instance->input_max_result_rect;
                     result->par = PF_RationalScale{1, 1};
                     return PF_Err_NONE;
                   });
}

}  // namespace

PF_PreRenderCallbacks MakePreRenderCallbacks() {
  PF_PreRenderCallbacks callbacks{};
  callbacks.checkout_layer = CheckoutLayer;
  return callbacks;
}

}  // namespace standin
