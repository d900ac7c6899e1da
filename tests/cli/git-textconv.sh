#!/usr/bin/env bash
# git diff shows tokenized programs as listings when quillon-list is their
# text converter. Usage: git-textconv.sh path/to/quillon-list
set -euo pipefail
lister=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
cd "$repo"
git init -q .
git config user.name test
git config user.email test@example.invalid
git config diff.msxbasic.textconv "$lister"
echo '*.[bB][aA][sS] diff=msxbasic' > .gitattributes

# 10 PRINT "HI", then 10 PRINT "HO"
printf '\xff\x01\x80\x0a\x00\x91\x20\x22HI\x22\x00\x00\x00' > GAME.BAS
git add . && git commit -qm one
printf '\xff\x01\x80\x0a\x00\x91\x20\x22HO\x22\x00\x00\x00' > GAME.BAS
diff=$(git diff GAME.BAS)
grep -qx -- '-10 PRINT "HI"' <<<"$diff" || { echo "old line missing:"; echo "$diff"; exit 1; }
grep -qx -- '+10 PRINT "HO"' <<<"$diff" || { echo "new line missing:"; echo "$diff"; exit 1; }
if grep -q 'Binary files' <<<"$diff"; then echo "still shown as binary"; exit 1; fi
echo "git diff shows the listing"

# With a character set the diff shows the characters as the machine draws them:
# 10 PRINT "(0x01 0x58)N(0xA4)O", then the same with "A" for the "O".
git config diff.msxbasic.textconv "$lister --charset intl"
git commit -qam two
printf '\xff\x01\x80\x0a\x00\x91\x20\x22\x01\x58N\xa4O\x22\x00\x00\x00' > GAME.BAS
git commit -qam three
printf '\xff\x01\x80\x0a\x00\x91\x20\x22\x01\x58N\xa4A\x22\x00\x00\x00' > GAME.BAS
diff=$(git diff GAME.BAS)
grep -qx -- '-10 PRINT "┌NñO"' <<<"$diff" || { echo "old line missing:"; echo "$diff"; exit 1; }
grep -qx -- '+10 PRINT "┌NñA"' <<<"$diff" || { echo "new line missing:"; echo "$diff"; exit 1; }
echo "git diff shows the characters"
