#!/bin/sh
# An application whose source has a structure in its forward section, before the global
# variables, as a text typed by hand has it: opened in the application painter, given a Tag,
# saved and closed, twice. The stored text holds the global variables once and the structure
# once with its members, and the second save writes the text of the first byte for byte.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
settings="--ini $dir/qx.ini --keys $dir/keys.ini"
printf '%s\r\n' 'global type a_demo from application' 'end type' 'type s_pair from structure within a_demo' \
    'long first' 'long second' 'end type' 'global transaction sqlca' 'global dynamicdescriptionarea sqlda' \
    'global dynamicstagingarea sqlsa' 'global error error' 'global message message' '' \
    'global type a_demo from application' 'end type' 'global a_demo a_demo' '' 'on a_demo.create' 'appname="a_demo"' \
    'message=create message' 'sqlca=create transaction' 'sqlda=create dynamicdescriptionarea' \
    'sqlsa=create dynamicstagingarea' 'error=create error' 'end on' 'on a_demo.destroy' 'destroy(sqlca)' \
    'destroy(sqlda)' 'destroy(sqlsa)' 'destroy(error)' 'destroy(message)' 'end on' > a_demo.sra
"$host" library create demo.qxl > /dev/null
"$host" library import demo.qxl a_demo.sra a_demo.sra > /dev/null
for run in first second; do
    cat > edit.qxs <<SESSION
application a_demo demo.qxl
open application
property Tag "$run"
save
close
SESSION
    run_session edit.qxs "$run.out" $settings
    "$host" library export demo.qxl a_demo.sra | tr -d '\r' > "$run.sra"
done
sed 's/"first"/"second"/' first.sra | cmp - second.sra || { diff first.sra second.sra; exit 1; }
cat > expected-head.sra <<'TEXT'
global type a_demo from application
end type
type s_pair from structure within a_demo
end type
global transaction sqlca
global dynamicdescriptionarea sqlda
global dynamicstagingarea sqlsa
global error error
global message message
type s_pair from structure within a_demo
long first
long second
end type
global type a_demo from application
string Tag = "second"
end type
global a_demo a_demo
TEXT
head -n 17 second.sra | diff expected-head.sra - || { cat second.sra; exit 1; }
[ "$(grep -c '^global transaction sqlca$' second.sra)" = 1 ] || { cat second.sra; exit 1; }
echo "application structure session: ok"
