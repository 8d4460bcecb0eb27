#!/usr/bin/env bash
# Code, comments, docs and file names speak of the system itself, never of the documents or work items it was
# planned in: their numbered sections, their file names, or a work item by number or by what it brings. The
# verb ("issues a draw") is not a work item, nor is a lowercase "part of";
# a line with a fragment of tools/check-wording-allowed.txt is let through (a memory barrier's issue, the GL
# call, is one). The patterns check themselves against a table of lines first. Prints each offending line or
# file name and fails then.
set -euo pipefail
cd "$(dirname "$0")/.."

# A capitalised Part or Parts in prose: numbered, after a lowercase word, or opening a line or a comment but
# for the English "Parts of" (not a call or a name like "Part(" or "SuperSpriteAnimPart").
part='\bPart [0-9]+(\.[0-9]+)?\b|\b[a-z]+ Parts?(\x27s?)?(?![A-Za-z0-9_(])'
part+='|(^\s*|//\s*|^\s*- )Parts?(\x27s?)?(?![A-Za-z0-9_(]| of\b)'
# The documents the system was planned in.
documents='\bpiece-[0-9]+|\b[Tt]he specification\b|\bspec [Pp]ieces?\b'
# An issue as a work item: numbered, one that brings or builds something, or one of a sequence.
issue='\b[Ii]ssues? #?[0-9]+|\b[Ii]ssues? (that|which) (brings?|builds?|lands?|adds?|first|comes?|makes?)\b'
issue+='|\b([Tt]his|[Tt]hat) issue\b|\b([Tt]hese|later|earlier|lighting|their|[Ee]ach|own) issues?\b'
issue+='|\buntil (the )?issue\b|\b([Tt]he|[Aa]n?|[Nn]ext|[Ee]very|[Ii]ts|[A-Za-z]+\x27s) issue\b'
pattern="${part}|${documents}|${issue}"

# Lines the patterns must catch (first field 1) or let through (0).
cases=(
  "1|loading comes with Part 4.115" "1|the Part's fields" "1|the rendering Parts use it" "1|- Part asks for it"
  "1|// Parts A and B" "1|see piece-07's name" "1|as the specification says" "1|until issue 12"
  "1|the issue that brings audio" "1|the lighting issues register it" "1|Built ahead of their issues"
  "1|this issue" "1|the issue lands"
  "0|a loop that issues glUseProgram" "0|the next draw issues those bits" "0|part of the frame"
  "0|SuperSpriteAnimPart* Part(StateSprite* sprite)" "0|Parts of speech" "0|the party's parts"
)
for entry in "${cases[@]}"; do
  expected=${entry%%|*}
  line=${entry#*|}
  if printf '%s\n' "$line" | grep -q -P "$pattern"; then found=1; else found=0; fi
  if [ "$found" != "$expected" ]; then
    echo "tools/check-wording.sh: the patterns $([ "$expected" = 1 ] && echo miss || echo catch) \"$line\""
    exit 1
  fi
done

allowed=tools/check-wording-allowed.txt
self='tools/check-wording*'
failed=0

lines=$(git grep -n -I -P "$pattern" -- . ":!${self}" ':!third_party' | grep -v -F -f "$allowed" || true)
if [ -n "$lines" ]; then
  echo "$lines"
  failed=1
fi

names=$(git ls-files -- ':!third_party' | grep -i -E 'piece-?[0-9]|issue-?[0-9]|specification' || true)
if [ -n "$names" ]; then
  echo "$names"
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "Reword the lines and names above as the system's own developer would (tools/check-wording.sh)."
fi
exit "$failed"
