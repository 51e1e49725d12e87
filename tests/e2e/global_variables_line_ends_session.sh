#!/bin/sh
# Declare > Global Variables from a window painter over an imported application, for each way
# its source may end its lines (LF, CR LF, and no line end after its last line): the section
# shows whole (gi_runs, not gi_run), the edited section replaces the stored one (one "global
# variables" section in the stored application), every part is joined on a line of its own,
# and the application is made current again and shows the edited section after a new start.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
for ending in lf crlf unended; do
    case $ending in
    lf) eol='\n' last='\n' ;;
    crlf) eol='\r\n' last='\r\n' ;;
    unended) eol='\n' last='' ;;
    esac
    lib=$ending.qxl
    rm -f "$lib"
    printf "global type a_g from application${eol}end type${eol}global transaction sqlca${eol}" > a_g.sra
    printf "global variables${eol}long gi_runs${eol}end variables${eol}" >> a_g.sra
    printf "global type a_g from application${eol}end type${eol}global a_g a_g${eol}${eol}" >> a_g.sra
    printf "on a_g.create${eol}appname=\"a_g\"${eol}sqlca=create transaction${eol}end on${last}" >> a_g.sra
    "$host" library create "$lib" > /dev/null
    "$host" library import "$lib" a_g.sra a_g.sra > /dev/null
    cat > edit.qxs <<SESSION
application a_g $lib
new window
command "View>Script"
script declare global
expect script in WSV "long gi_runs"
key ctrl+end
key enter
type "string gs_name"
script declare instance
saveas w_g
close
SESSION
    run_session edit.qxs "edit-$ending.out"
    "$host" library export "$lib" a_g.sra | tr -d '\r' > "stored-$ending.sra"
    [ "$(grep -c '^global variables$' "stored-$ending.sra")" = 1 ] || { echo "$ending:"; cat "stored-$ending.sra"; exit 1; }
    grep -qx 'string gs_name' "stored-$ending.sra" || { echo "$ending:"; cat "stored-$ending.sra"; exit 1; }
    if grep -q 'end on.' "stored-$ending.sra"; then echo "$ending: parts joined on one line"; cat "stored-$ending.sra"; exit 1; fi
    cat > again.qxs <<SESSION
application a_g $lib
new window
command "View>Script"
script declare global
expect script in WSV "long gi_runs\\nstring gs_name"
close
SESSION
    run_session again.qxs "again-$ending.out"
done
echo "global variables line ends session: ok"
