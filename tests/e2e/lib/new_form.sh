# Sourced by the form sessions. new_form_session FILE STYLE COLUMN… writes shop.sql (the shop's
# customers table) and starts the session FILE: it connects to shop.db made from shop.sql, opens
# shop.qxl and makes a new form with New Form, Quick Select over customers with the COLUMNs, in
# STYLE. The caller appends the rest of the session.
new_form_session() {
    file=$1 style=$2
    shift 2
    echo 'CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40) NOT NULL, city VARCHAR(30));' > shop.sql
    {
        echo 'database shop.db from shop.sql'
        echo 'library shop.qxl'
        printf 'answer dialog "New Form" click "Quick Select" click "%s" press ok\n' "$style"
        printf 'answer dialog "Quick Select" pick "Tables:" "customers" pick "Columns:"'
        for column in "$@"; do printf ' "%s"' "$column"; done
        printf ' press ok\nnew form\n'
    } > "$file"
}

# split_form_dumps OUT writes the objects that each "dump form" of the session output OUT shows,
# in turn, to form1.txt, form2.txt and so on.
split_form_dumps() {
    awk '/^> dump form/{n++; on=1; next} /^> /{on=0} on && /^  /{print > ("form" n ".txt")}' "$1"
}
