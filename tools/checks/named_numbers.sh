#!/bin/sh
# A command id or a system class code that has a name is written by that name outside the header
# that names it. The names are read from the headers of their families: the module's command ids
# (framework/commands/, which the platform layer below the module does not see), the host's
# commands (platform/host/host_commands.h) and the system classes' type codes
# (platform/qxvm/type_codes.h). Numbers below 1000 are not checked: the few ids that small are
# named too, but as plain numbers they are everywhere (sizes, counts, offsets). Comments and
# string literals are not read. tools/checks/named_numbers.allow lists the files whose numbers
# stay numbers, each with its reason. Prints each number found with its name; fails when there is
# one. Checks the tree it stands in, or the tree given.
set -eu
cd "${1:-$(dirname "$0")/../..}"

folders=
for folder in bench framework painters platform reports resources surface tests tools; do
    [ -d "$folder" ] && folders="$folders $folder"
done
moduleHeaders=$(ls framework/commands/*.h 2>/dev/null | tr '\n' ' ')
sharedHeaders=
for header in platform/host/host_commands.h platform/qxvm/type_codes.h; do
    [ -f "$header" ] && sharedHeaders="$sharedHeaders $header"
done

# shellcheck disable=SC2086
find $folders -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort | LC_ALL=C awk \
    -v allowList=tools/checks/named_numbers.allow -v moduleHeaders="$moduleHeaders" -v sharedHeaders="$sharedHeaders" '
    # The named values of a family header: names[value] lists them; moduleOnly[value] when the
    # platform layer does not see the header.
    function readNames(file, module,    line, word, name, value) {
        while ((getline line < file) > 0) {
            if (line !~ /^inline constexpr [A-Z]+ [A-Za-z_0-9]+ = [0-9]+;/) continue
            split(line, word, /[ =;]+/)
            name = word[4]; value = word[5] + 0
            if (value < 1000) continue
            if (value in names) names[value] = names[value] " or " name
            else names[value] = name
            if (module && !(value in shared)) moduleOnly[value] = 1
            if (!module) { shared[value] = 1; delete moduleOnly[value] }
        }
        close(file)
        isHeader[file] = 1
    }
    # The code of a line without its comments and string and character literals (raw strings too,
    # over as many lines as they take).
    function codeOf(line,    out, c, n, i, at) {
        out = ""; n = length(line)
        for (i = 1; i <= n; i++) {
            c = substr(line, i, 1)
            if (rawEnd != "") {
                at = index(substr(line, i), rawEnd)
                if (at == 0) return out
                i += at + length(rawEnd) - 2; rawEnd = ""
                continue
            }
            if (inBlock) {
                if (c == "*" && substr(line, i + 1, 1) == "/") { inBlock = 0; i++ }
                continue
            }
            if (c == "R" && substr(line, i + 1, 1) == "\"" && substr(line, i - 1, 1) !~ /[A-Za-z_0-9]/) {
                at = index(substr(line, i + 2), "(")
                if (at > 0) {
                    rawEnd = ")" substr(line, i + 2, at - 1) "\""
                    i += at + 1
                    continue
                }
            }
            if (c == "/" && substr(line, i + 1, 1) == "/") break
            if (c == "/" && substr(line, i + 1, 1) == "*") { inBlock = 1; i++; continue }
            if (c == "\"" || c == "\047") {
                for (i++; i <= n && substr(line, i, 1) != c; i++)
                    if (substr(line, i, 1) == "\\") i++
                out = out " "
                continue
            }
            out = out c
        }
        return out
    }
    function allowed(file,    path) {
        for (path in allowedPaths)
            if (file == path || (path ~ /\/$/ && index(file, path) == 1)) return 1
        return 0
    }
    function check(file,    line, number, code, token, value, platformFile) {
        inBlock = 0; rawEnd = ""; number = 0
        platformFile = file ~ /^(platform|tests\/platform)\//
        while ((getline line < file) > 0) {
            number++
            code = codeOf(line)
            while (match(code, /[A-Za-z_0-9.]+/)) {
                token = substr(code, RSTART, RLENGTH)
                code = substr(code, RSTART + RLENGTH)
                if (token !~ /^[0-9]+[uUlL]*$/) continue
                value = token + 0
                if (!(value in names) || (platformFile && (value in moduleOnly))) continue
                printf "%s:%d: %s is %s: write the name\n", file, number, token, names[value]
                failed = 1
            }
        }
        close(file)
    }
    BEGIN {
        # The allow list: "PATH: reason" lines; a PATH ending in / holds every file below it.
        while ((getline line < allowList) > 0) {
            if (line ~ /^[ \t]*(#|$)/) continue
            sub(/:.*/, "", line)
            allowedPaths[line] = 1
        }
        n = split(moduleHeaders, headers, " ")
        for (i = 1; i <= n; i++) readNames(headers[i], 1)
        n = split(sharedHeaders, headers, " ")
        for (i = 1; i <= n; i++) readNames(headers[i], 0)
    }
    !($0 in isHeader) && !allowed($0) { check($0) }
    END {
        if (failed) {
            print "named_numbers: write these numbers by their names (a number that is data, not the command or class, goes in " allowList " with the reason)"
            exit 1
        }
    }
'
