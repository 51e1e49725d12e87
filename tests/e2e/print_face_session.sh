#!/bin/sh
# A report font whose face has a blank through `qxhost run`: `print options` takes
# NormalFont="DejaVu Serif" (and a whole setting quoted), writes it to the run's settings, and the
# window report printed then is set in that face; a later run with the same settings prints in
# it again. The echo writes the setting back as it was given.
set -eu
. "$(dirname "$0")/lib/session.sh"
session_start "$@"
settings="--ini $dir/qx.ini --keys $dir/keys.ini"
cat > face.qxs <<'SESSION'
library p.qxl
new window
command "Insert>Control>CommandButton"
click 40 40
saveas w_p
print plain.pdf
print options NormalFont="DejaVu Serif" "CondensedFont=DejaVu Sans Mono"
print serif.pdf
close
SESSION
run_session face.qxs out $settings
grep -qx '> print options NormalFont="DejaVu Serif" CondensedFont="DejaVu Sans Mono"' out || { cat out; exit 1; }
grep -qx 'NormalFont=DejaVu Serif' qx.ini || { cat qx.ini; exit 1; }
printf 'library p.qxl\nopen window w_p\nprint again.pdf\n' > again.qxs
run_session again.qxs again.out $settings
if ! command -v pdffonts > /dev/null; then echo "print face: ok (no pdffonts to read the faces)"; exit 0; fi
if pdffonts plain.pdf | grep -q 'DejaVuSerif'; then pdffonts plain.pdf; exit 1; fi
pdffonts serif.pdf | grep -q '+DejaVuSerif ' || { pdffonts serif.pdf; exit 1; }
pdffonts again.pdf | grep -q '+DejaVuSerif ' || { pdffonts again.pdf; exit 1; }
echo "print face: ok"
