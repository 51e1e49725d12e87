#!/usr/bin/env bash
# Fails when a command id or a system class code that has a name is written as a number outside
# the header that names it. The names are read from the headers of their families: the module's
# command ids (framework/commands/, which the platform layer below the module does not see), the
# host's commands (platform/host/host_commands.h) and the system classes' type codes
# (platform/qxvm/type_codes.h). Numbers below 1000 are not checked: the few ids that small are
# named too, but as plain numbers they are everywhere (sizes, counts, offsets).
# Comments and string literals are not read. tools/checks/named_numbers.allow lists the files
# whose numbers stay numbers, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/../.."

allow_list=tools/checks/named_numbers.allow
module_headers=(framework/commands/*.h)
shared_headers=(platform/host/host_commands.h platform/qxvm/type_codes.h)

mapfile -t sources < <(find bench framework painters platform reports resources surface tests tools \
    \( -name '*.h' -o -name '*.cpp' \) -type f | sort)

LC_ALL=C awk -v allowList="$allow_list" -v moduleCount=${#module_headers[@]} -v sharedCount=${#shared_headers[@]} '
    # The named values of a family header: names[value] lists them; moduleOnly[value] when the
    # platform layer does not see the header.
    function readNames(file, module,    line, name, value) {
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
    FNR == 1 {
        argIndex++
        if (argIndex == 1) {
            # The allow list: "PATH: reason" lines; a PATH ending in / holds every file below it.
            while ((getline line < FILENAME) > 0) {
                if (line ~ /^[ \t]*(#|$)/) continue
                sub(/:.*/, "", line)
                allowed[line] = 1
            }
        }
        inBlock = 0; rawEnd = ""
        skip = (FILENAME in isHeader) || argIndex == 1
        platformFile = FILENAME ~ /^(platform|tests\/platform)\//
        for (path in allowed)
            if (FILENAME == path || (path ~ /\/$/ && index(FILENAME, path) == 1)) skip = 1
    }
    argIndex == 1 && FNR == 1 {
        for (i = 2; i <= 1 + moduleCount; i++) readNames(ARGV[i], 1)
        for (; i <= 1 + moduleCount + sharedCount; i++) readNames(ARGV[i], 0)
    }
    skip { next }
    {
        code = codeOf($0)
        while (match(code, /[A-Za-z_0-9.]+/)) {
            token = substr(code, RSTART, RLENGTH)
            code = substr(code, RSTART + RLENGTH)
            if (token !~ /^[0-9]+[uUlL]*$/) continue
            value = token + 0
            if (!(value in names) || (platformFile && (value in moduleOnly))) continue
            printf "%s:%d: %s is %s: write the name\n", FILENAME, FNR, token, names[value]
            failed = 1
        }
    }
    END {
        if (failed) {
            print "named_numbers: write these numbers by their names (a number that is data, not the command or class, goes in " allowList " with the reason)" > "/dev/stderr"
            exit 1
        }
    }
' "$allow_list" "${module_headers[@]}" "${shared_headers[@]}" "${sources[@]}"
