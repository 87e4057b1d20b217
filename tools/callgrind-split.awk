# Splits a callgrind output file's cost by object: prints "own runtime host"
# (cost executed in the plug-in itself; inclusive cost of its calls into the
# C runtime; inclusive cost of its calls into the host program), then one
# "callee<TAB>cost" line per runtime function. Variables: plugin, host (the
# object names to look for). Used by tools/callgrind-frame.sh and
# tools/callgrind-idle.sh.
function name_of(kind, text,   id, rest) {
  if (match(text, /^\([0-9]+\)/)) {
    id = substr(text, 2, RLENGTH - 2)
    rest = substr(text, RLENGTH + 1)
    sub(/^ /, "", rest)
    if (rest != "") names[kind, id] = rest
    return names[kind, id]
  }
  return text
}
/^ob=/ { ob = name_of("ob", substr($0, 4)); next }
/^fn=/ { fn = name_of("fn", substr($0, 4)); next }
/^(fl|fi|fe)=/ { name_of("fl", substr($0, 4)); next }
/^cob=/ { cob = name_of("ob", substr($0, 5)); next }
/^cf[il]=/ { name_of("fl", substr($0, 5)); next }
/^cfn=/ { cfn = name_of("fn", substr($0, 5)); next }
/^calls=/ { in_call = 1; next }
/^[0-9+*-]/ {
  cost = NF >= 2 ? $2 : 0
  if (in_call) {
    # A call names its callee object only when it differs from the caller.
    callee = cob != "" ? cob : ob
    if (index(ob, plugin) && !index(callee, plugin)) {
      if (index(callee, host)) { host_cost += cost }
      else { runtime += cost; by_callee[cfn] += cost }
    }
    in_call = 0
    cob = ""
  } else if (index(ob, plugin)) {
    own += cost
  }
}
END {
  printf "%d %d %d\n", own, runtime, host_cost
  for (f in by_callee) printf "%s\t%d\n", f, by_callee[f]
}
