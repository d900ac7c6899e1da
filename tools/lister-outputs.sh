#!/usr/bin/env bash
# Runs quillon-list over every file of a corpus folder in every mode and keeps
# what each run gave: standard output, standard error, exit status and the file
# -o wrote. Two builds' folders compared with `diff -r` show whether a change of
# the code changed anything quillon-list does.
#
#   tools/lister-outputs.sh CORPUS LISTER OUTDIR [JOBS]
#
# CORPUS is searched for files at any depth; OUTDIR gets a folder per file with
# MODE.out, MODE.err, MODE.rc and, for the -o modes, MODE.file. The runs' names
# of files are made relative to CORPUS (the lister runs in it), so that two
# folders of results differ only where the lister's outputs do.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 CORPUS LISTER OUTDIR [JOBS]" >&2; exit 2; }
corpus=$(cd "$1" && pwd)
lister=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
[ -x "$lister" ] || { echo "$lister: not an executable" >&2; exit 2; }
mkdir -p "$3"
out=$(cd "$3" && pwd)
jobs=${4:-4}

# One line per mode: its name, then the lister's options. -o modes name OUT,
# which becomes the mode's .file.
modes=$(cat <<'EOF'
plain
msx --msx
charset-jp --charset jp
charset-ru --charset ru
msx-charset-intl --msx --charset intl
as-bas --as bas
as-asc --as asc
xref --xref
msx-xref --msx --xref
stats --stats
jumps --jumps
variables --variables
check --check
msx-check --msx --check
tokenize --tokenize
tokenize-base --tokenize --base 0x9000
addresses --addresses
addresses-msx --addresses --msx
addresses-base --addresses --base &H9000
renum --renum
renum-args --renum 100,,5
renum-as-asc --renum --as asc
o-plain -o OUT
o-msx --msx -o OUT
o-charset --charset jp -o OUT
o-msx-charset --msx --charset kr -o OUT
o-tokenize --tokenize -o OUT
o-renum --renum 1000,,3 -o OUT
o-addresses --addresses -o OUT
EOF
)
export lister out corpus modes

run_file() {
    local rel=$1 dir name opts args
    dir="$out/files/$rel"
    mkdir -p "$dir"
    while read -r name opts; do
        # Word splitting of the options is wanted here: they hold no spaces.
        # shellcheck disable=SC2206
        args=($opts)
        local target="$dir/$name.file" i
        for i in "${!args[@]}"; do [ "${args[$i]}" = OUT ] && args[$i]=$target; done
        rm -f "$target"
        set +e
        (cd "$corpus" && timeout 60 "$lister" "${args[@]}" "$rel" >"$dir/$name.out" 2>"$dir/$name.err" </dev/null)
        echo $? >"$dir/$name.rc"
        set -e
        # The -o file's own path is in some messages: name it as the run named it.
        sed -i "s|$dir/||g" "$dir/$name.err" "$dir/$name.out"
    done <<<"$modes"
}
export -f run_file

# Runs that take no file.
for extra in "--help" "--version" "--charset list" "" "--bogus" "--renum 1,2,3,4 x"; do
    name=$(echo "none$extra" | tr ' ' '_')
    # shellcheck disable=SC2086
    (cd "$corpus" && "$lister" $extra >"$out/$name.out" 2>"$out/$name.err" </dev/null; echo $? >"$out/$name.rc") || true
done

(cd "$corpus" && find . -type f -printf '%P\n' | LC_ALL=C sort) |
    xargs -d '\n' -P "$jobs" -I{} bash -c 'run_file "$1"' _ {}
echo "$(find "$out/files" -name '*.rc' | wc -l) runs in $out"
