#!/usr/bin/env bash
# Turns a Markdown file into a standalone HTML page that opens with a double
# click on any computer, so Windows users can read the guide without a
# Markdown viewer:
#   tools/markdown-page.sh MARKDOWN TITLE >PAGE.html
# The body is cmark-gfm's rendering with GitHub's table extension (raw HTML
# in the Markdown is left out); the page adds a title and a little inline
# style, and loads nothing from elsewhere.
set -euo pipefail
if (($# != 2)); then
  echo "usage: $0 MARKDOWN TITLE" >&2
  exit 2
fi
markdown=$1
title=$2
[[ -f $markdown ]] || { echo "$0: missing $markdown" >&2; exit 1; }

escaped_title=$(sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' <<<"$title")
body=$(cmark-gfm --extension table --validate-utf8 "$markdown")

cat <<EOF
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>$escaped_title</title>
<style>
body { font-family: "Segoe UI", Arial, sans-serif; line-height: 1.5; max-width: 50em; margin: 2em auto; padding: 0 1em; color: #222; }
code, pre { font-family: Consolas, "Courier New", monospace; background: #f3f3f3; }
pre { padding: 0.8em; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
th { background: #eee; }
</style>
</head>
<body>
$body
</body>
</html>
EOF
