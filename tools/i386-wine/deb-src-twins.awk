# Writes a deb-src twin of every Debian archive entry in the given apt source
# files -- one-line (.list) into OUT/twins.list, deb822 (.sources) into
# OUT/twins.sources -- so a package's source can be fetched from the
# machine's own archive without editing /etc/apt.
#   awk -v out=DIR -f deb-src-twins.awk /etc/apt/sources.list /etc/apt/sources.list.d/*
FNR == 1 { flush() }
FILENAME ~ /\.sources$/ {
  if ($0 ~ /^[[:space:]]*$/) { flush(); next }
  if ($0 ~ /^[[:space:]]*#/) next
  if ($1 == "Types:") { has_deb = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); $0 = "Types: deb-src" }
  if ($1 == "URIs:") debian = ($0 ~ /debian\.org/)
  if ($1 == "Enabled:" && $2 == "no") disabled = 1
  stanza = stanza $0 "\n"
  next
}
FILENAME ~ /(^|\/)sources\.list$|\.list$/ && /^[[:space:]]*deb[[:space:]]/ && /debian\.org/ {
  sub(/deb/, "deb-src")
  print > (out "/twins.list")
}
function flush() {
  if (stanza != "" && has_deb && debian && !disabled) printf "%s\n", stanza > (out "/twins.sources")
  stanza = ""; has_deb = 0; debian = 0; disabled = 0
}
END { flush() }
