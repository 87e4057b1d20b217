#!/usr/bin/env python3
"""Writes the hand-made seed programs of the plug-in fuzz targets.

Each seed is a host program in the byte form fuzzing/HostProgram.cpp reads:
a layer, the effect's setup, then steps. The seeds walk each branch of the
pre-render once (disarmed, armed on a new target, following the memo,
target renamed or deleted, each clamp, each type, read-only render, failing
host) so the fuzzer starts from inside them.

    python3 fuzzing/seeds/make_seeds.py <output folder>
"""
import math
import sys
from pathlib import Path

WHOLES = [0, 1, -1, 2, 3, 4, 5, 10, 39, 40, 41, 10000, 10001, -10000, -2**31, 2**31 - 1]
REALS = [0.0, 1.0, -1.0, 0.5, "nan", "inf", "-inf", "max", "lowest", "denorm", 30000.0, 1e10, -0.0]
KINDS = ["slider", "float", "angle", "checkbox", "color", "point", "popup", "layer"]
OPS = ["pre_render", "render", "frame", "set_control", "change_control", "user_changed_param",
       "update_params_ui", "sequence_resetup", "sequence_setup", "sequence_setdown", "about",
       "general", "odd_command", "edit_stack", "edit_stream", "fault", "read_only_render",
       "clock", "rects", "damaged_command", "arm", "idle", "composition"]
# The kinds of host a program plays in (HostProgram.cpp, kHostChoices).
HOSTS = ["old", "modern", "modern 13.9", "old 13.8", "modern 13.29"]
NAMES = {"": 0, "Tavrelio": 1, "N30": 2, "N31": 3, "N32": 4, "N33": 5, "N200": 6,
         "'Blur';1": 7, "it's;1": 8, "Blur": 12, "Levels": 13, "Curves": 14, "Glow": 15}
FUNCTIONS = ["AEGP_CanVaryOverTime", "AEGP_DisposeEffect", "AEGP_DisposeStream",
             "AEGP_DisposeStreamValue", "AEGP_FreeMemHandle", "AEGP_GetEffectLayer",
             "AEGP_GetEffectNumParamStreams", "AEGP_GetExpression", "AEGP_GetLayerEffectByIndex",
             "AEGP_GetLayerNumEffects", "AEGP_GetNewEffectForEffect",
             "AEGP_GetNewEffectStreamByIndex", "AEGP_GetNewKeyframeValue",
             "AEGP_GetNewStreamRefByIndex", "AEGP_GetNewStreamRefByMatchname",
             "AEGP_GetNewStreamRefForLayer", "AEGP_GetNewStreamValue", "AEGP_GetNumStreamsInGroup",
             "AEGP_GetStreamName", "AEGP_GetStreamNumKFs", "AEGP_LockMemHandle",
             "AEGP_RegisterWithAEGP", "AEGP_SetDynamicStreamFlag", "AEGP_SetExpression",
             "AEGP_SetKeyframeValue", "AEGP_SetStreamValue", "AcquireSuite", "PF_GetCurrentState",
             "PF_GetPixelFormat", "PF_HasParamChanged", "PF_InfoDrawText", "ReleaseSuite",
             "add_param", "checkin_layer_pixels", "checkout_layer", "checkout_layer_pixels",
             "checkout_output", "checkout_param", "copy", "host_dispose_handle",
             "host_get_handle_size", "host_lock_handle", "host_new_handle", "sprintf",
             "AEGP_CauseIdleRoutinesToBeCalled", "AEGP_ConvertCompToLayerTime",
             "AEGP_ConvertEffectToCompTime", "AEGP_ConvertLayerToCompTime",
             "AEGP_EffectCallGeneric", "AEGP_EndUndoGroup", "AEGP_GetActiveItem",
             "AEGP_GetCompFromItem", "AEGP_GetCompLayerByIndex", "AEGP_GetCompNumLayers",
             "AEGP_GetEffectMatchName", "AEGP_GetFirstProjItem",
             "AEGP_GetInstalledKeyFromLayerEffect", "AEGP_GetItemCurrentTime",
             "AEGP_GetItemFromComp", "AEGP_GetItemID", "AEGP_GetItemType",
             "AEGP_GetLayerFromLayerID", "AEGP_GetLayerID", "AEGP_GetLayerParentComp",
             "AEGP_GetNextProjItem", "AEGP_GetNumProjects", "AEGP_GetProjectByIndex",
             "AEGP_RegisterIdleHook", "AEGP_ReportInfo", "AEGP_StartUndoGroup", "PF_UpdateParamUI"]
CODES = [3, 6, 4, 512, 513, 516, -1, 1, 0x53214664, -2**31, 5]


def whole(n):
    if n in WHOLES:
        return [WHOLES.index(n)]
    assert 0 <= n <= 238, n
    return [n + 16]


def real(x):
    for i, r in enumerate(REALS):
        if r == x and not (isinstance(x, float) and math.copysign(1, x) != math.copysign(1, r)):
            return [i]
    steps = x * 4
    assert steps == int(steps) and 0 <= steps <= 241, x
    return [int(steps) + 13]


def name(text):
    return [NAMES[text]]


class Program:
    def __init__(self):
        self.bytes = []

    def emit(self, *parts):
        for part in parts:
            self.bytes.extend(part if isinstance(part, list) else [part])
        return self

    def layer(self, others, own_at, own_name="Tavrelio", faults=(), refuse_add_param=None,
              host="old"):
        """others: list of (name, [(kind, can_vary, value, [(time step, value)], expression)])."""
        self.emit(len(others), own_at, name(own_name))
        for effect_name, streams in others:
            self.emit(name(effect_name), len(streams))
            for kind, can_vary, value, keys, expression in streams:
                shape = (0 if can_vary else 1) | (len(keys) << 1) | (0x10 if expression else 0)
                self.emit(KINDS.index(kind), shape, real(value), real(0.0))
                for step, key_value in keys:
                    self.emit(step, real(key_value), real(0.0))
                if expression:
                    self.emit(expression)
        self.emit(HOSTS.index(host), len(faults))
        for fault in faults:
            self.emit(fault)
        if refuse_add_param:
            self.emit(1, refuse_add_param[0] - 1, CODES.index(refuse_add_param[1]))
        else:
            self.emit(0)
        return self

    def op(self, name_, *args):
        return self.emit(OPS.index(name_), *args)

    def frame(self, fmt=0):
        # render with the record, input format, same output format, 8x6, no padding
        return self.op("frame", 0, fmt, 0, 7, 5, 0)

    def set(self, control, value_bytes):
        return self.op("set_control", control - 1, value_bytes)

    def arm(self, effect, index, no, type_=1):
        return self.op("arm", effect, index, no, type_ - 1)

    def change(self, control, value_bytes):
        return self.op("change_control", control - 1, value_bytes)

    def comp_time(self, frames):
        # the composition's current time in frames of 1/24 s
        return self.op("composition", 0, 0, whole(frames))


def fail_function(function, code, occurrence=1):
    return [0, FUNCTIONS.index(function), CODES.index(code), occurrence]


def keyed(values, kind="float"):
    return (kind, True, 0.0, [(4, v) for v in values], None)


def still(kind="popup"):
    return (kind, False, 1.0, [], None)


BLUR = ("Blur", [keyed([1.0, 2.0, 3.0])])
LEVELS = ("Levels", [keyed([5.0, 6.0]), keyed([7.0])])
SEEDS = {}


def seed(name_):
    def register(make):
        SEEDS[name_] = make
        return make
    return register


@seed("disarmed-clamps")
def _():
    # Disarmed, "Effect", "Index" and "No" past the end: all three come back inside.
    return (Program().layer([BLUR], 1)
            .set(1, whole(40)).set(2, whole(41)).set(3, whole(10)).frame())


@seed("disarmed-single-stream-target")
def _():
    return Program().layer([("Glow", [])], 1).set(2, whole(5)).frame()


@seed("armed-new-target-each-type")
def _():
    p = Program().layer([BLUR, LEVELS], 2)
    for type_ in range(1, 6):
        p.arm(0, 1, 1, type_).frame()
    return p


@seed("armed-follows-moved-target")
def _():
    return (Program().layer([BLUR, LEVELS], 2).arm(0, 1, 2).frame()
            .op("edit_stack", 0, 0, 1).frame().op("edit_stack", 0, 1, 2).frame())


@seed("armed-target-renamed")
def _():
    return (Program().layer([BLUR, LEVELS], 2).arm(1, 1, 0).frame()
            .op("edit_stack", 1, 1, name("Curves")).frame())


@seed("armed-target-deleted")
def _():
    return (Program().layer([BLUR, LEVELS], 2).arm(1, 2, 0).frame()
            .op("edit_stack", 2, 1).frame())


@seed("armed-duplicate-names")
def _():
    return (Program().layer([BLUR, ("Blur", [keyed([9.0, 8.0])]), ("N32", [keyed([1.0])]),
                             ("N33", [keyed([2.0])])], 4)
            .arm(1, 1, 1).frame().arm(3, 1, 0).frame().op("edit_stack", 0, 3, 0).frame())


@seed("armed-clamps-switch-off")
def _():
    # Past the stack, past the streams, past the keyframes, a target that cannot vary.
    return (Program().layer([BLUR, ("Levels", [still(), keyed([])])], 2)
            .arm(0, 1, 0).set(1, whole(10)).frame()
            .arm(0, 7, 0).frame().arm(0, 1, 4).frame().arm(1, 1, 0).frame().arm(1, 2, 0).frame())


@seed("armed-memo-forms")
def _():
    p = Program().layer([BLUR, LEVELS], 2).arm(0, 1, 0).frame()
    # "Info" is Tavrelio's stream 11: the memo spoiled in each way the palette has.
    for form in range(12):
        extra = name("Blur") if 1 <= form <= 4 else [3, *b"odd"] if form == 11 else []
        p.arm(0, 1, 0).op("edit_stream", 2, 11, 2, form, extra).frame()
    return p


@seed("read-only-render")
def _():
    return (Program().layer([BLUR], 1).op("read_only_render", 1).arm(0, 1, 1).frame()
            .set(1, whole(5)).frame())


@seed("failing-host")
def _():
    p = Program().layer([BLUR, LEVELS], 2).arm(0, 1, 1).frame()
    for function in ["AEGP_GetNewKeyframeValue", "AEGP_SetKeyframeValue", "AEGP_GetStreamName",
                     "AEGP_GetExpression", "AEGP_LockMemHandle", "checkout_param",
                     "host_new_handle", "AcquireSuite", "AEGP_DisposeStream"]:
        p.op("fault", fail_function(function, 3)).frame().op("fault", 4)
    return p


@seed("setup-failures")
def _():
    return Program().layer([BLUR], 1, faults=[fail_function("host_new_handle", 4)])


@seed("params-refused")
def _():
    return Program().layer([BLUR], 1, refuse_add_param=(5, 516))


@seed("ui-and-sequence")
def _():
    return (Program().layer([BLUR], 1).op("change_control", 3, whole(3))
            .op("update_params_ui").op("sequence_resetup").op("change_control", 9, whole(1))
            .op("sequence_setdown").op("sequence_setup").op("about")
            .op("general", 0, 0, 5, *b"hello").op("odd_command", 77).frame())


@seed("render-formats")
def _():
    p = Program().layer([BLUR], 1)
    for fmt in range(4):
        p.frame(fmt)
    # without the record, and with a different output format
    return p.op("pre_render").op("render", 1, 0, 0, 7, 5, 0).op("render", 0, 1, 1, 2, 7, 5, 0)


SUITES = [("PF ANSI Suite", 1), ("PF Handle Suite", 2), ("PF Handle Suite", 1),
          ("AEGP PF Interface Suite", 1), ("AEGP Effect Suite", 3), ("AEGP Stream Suite", 7),
          ("AEGP Dynamic Stream Suite", 2), ("AEGP Dynamic Stream Suite", 3),
          ("AEGP Keyframe Suite", 3), ("AEGP Memory Suite", 1), ("PF AE Adv App Suite", 2),
          ("PF Param Utils Suite", 1), ("PF Param Utils Suite", 2), ("AEGP Utility Suite", 7),
          ("PF World Suite", 2), ("AEGP Register Suite", 6), ("AEGP Proj Suite", 8),
          ("AEGP Item Suite", 13), ("AEGP Comp Suite", 11), ("AEGP Layer Suite", 11)]


def refuse_suite(suite, with_table):
    return [2, SUITES.index(suite), 1 if with_table else 0]


@seed("found-suite-refused-with-table")
def _():
    # Found by the fuzzer: a refusal that hands a table back anyway. The
    # plug-in's own suite cache neither keeps nor releases such a table; the
    # render's world suite uses it and gives it back. Neither is misuse.
    return (Program().layer([BLUR], 1, faults=[refuse_suite(("PF ANSI Suite", 1), True)])
            .op("fault", refuse_suite(("PF World Suite", 2), True)).frame()
            .op("fault", refuse_suite(("PF Handle Suite", 2), True)).frame()
            .op("fault", refuse_suite(("AEGP Stream Suite", 7), True)).arm(0, 1, 0).frame())


@seed("found-render-after-failed-pre-render")
def _():
    # Found by the fuzzer: a render sent after a failed pre-render. The host
    # renders only after a successful one, so the program drops the record first.
    return (Program().layer([], 0).op("fault", fail_function("checkout_layer", 6))
            .op("pre_render").op("render", 0, 0, 0, 0, 0, 0))


@seed("modern-user-change-and-idle")
def _():
    # A host that renders on a copy: frames only read, the user's change and
    # the idle calls carry the pass; time moves between idle calls, and the
    # target is renamed, moved and deleted under the idle hook.
    return (Program().layer([BLUR, LEVELS], 2, host="modern").arm(0, 1, 1).frame()
            .op("idle").change(5, real(2.0)).op("idle").comp_time(12).op("idle")
            .op("edit_stack", 1, 0, name("Curves")).op("idle")
            .op("edit_stack", 0, 0, 1).op("idle").op("edit_stack", 2, 1).op("idle"))


@seed("modern-edge-and-failing-idle")
def _():
    # 13.9, the first version that renders on a copy; each look-up the idle
    # hook makes fails once, and the composition goes away and comes back.
    p = Program().layer([BLUR], 1, host="modern 13.9").arm(0, 1, 1).frame().op("idle")
    for function in ["AEGP_GetProjectByIndex", "AEGP_GetFirstProjItem", "AEGP_GetItemID",
                     "AEGP_GetCompFromItem", "AEGP_GetLayerFromLayerID",
                     "AEGP_GetInstalledKeyFromLayerEffect", "AEGP_GetEffectMatchName",
                     "AEGP_StartUndoGroup", "AEGP_SetKeyframeValue", "AEGP_EndUndoGroup"]:
        p.change(5, real(3.0)).op("fault", fail_function(function, 3)).op("idle").op("fault", 4)
    return p.op("composition", 3).op("idle").op("composition", 3).op("idle")


@seed("found-idle-release-refused")
def _():
    # Found by the fuzzer: the host refuses every stream release, so the
    # reference an idle call gave back stays live. The host reports it; the
    # invariants excuse it, as the host's refusal and not the hook's leak.
    return (Program().layer([BLUR], 1, host="modern",
                            faults=[fail_function("AEGP_DisposeStream", 3, 0)])
            .op("idle"))


@seed("found-undo-end-refused")
def _():
    # Found by the fuzzer: the host refuses the end of an undo group, in a
    # user's change and in an idle call, and then closes the group itself.
    return (Program().layer([BLUR, LEVELS], 2, host="modern").arm(0, 1, 1).frame()
            .op("fault", fail_function("AEGP_EndUndoGroup", 3)).change(5, real(4.0))
            .op("fault", fail_function("AEGP_EndUndoGroup", 3)).op("edit_stack", 0, 0, 1)
            .op("idle"))


@seed("found-ui-time-step-overflow")
def _():
    # Found by the fuzzer: a frame duration near the 32-bit limit, taken into
    # the composition's finer time scale for a user's change, overflowed.
    return (Program().layer([BLUR], 1, host="modern")
            .op("clock", whole(0), 0, whole(2**31 - 1), 0)
            .op("composition", 0, 1, whole(0)).change(5, real(2.0)))


@seed("old-host-13-8")
def _():
    # An old host that reports 13.8, the last version before the copy.
    return (Program().layer([BLUR], 1, host="old 13.8").arm(0, 1, 1).frame()
            .change(5, real(2.0)).op("idle").frame())


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for seed_name, make in SEEDS.items():
        (out / seed_name).write_bytes(bytes(make().bytes))


if __name__ == "__main__":
    main()
