#!/bin/sh
# Throughput of `levora-tax-cli batch` on generated million-row files, and its
# peak memory there and on a tenth of the file: streaming keeps it flat.
# Targets on the 2-core development machine, each printed beside its figure:
# at least 1,000,000 rows a second for wage and bonus under every law (bonus
# under 2019, with its dead-zone columns, 1,200,000) and for withholding in
# each order of rows; at most 96 MiB peak for a million distinct employees;
# a workbook read, computed and written as a workbook in at most 3 times the
# CPU time of the same rows as CSV, its peak memory flat.
# A plain awk script doing the 2018-10 wage columns shows what fast means here.
# Rows a second count CPU time (user and system), which other work on the
# machine hardly changes; the input is a fresh file in the page cache and the
# output goes to /dev/null, so the program never waits. A missed target is
# reported, not failed: the script exits 0.
# Usage: bench/batch-throughput.sh [path/to/levora-tax-cli]   (ROWS=… RUNS=…)
# Needs /usr/bin/time and zip (Debian's time and zip, from scripts/install-deps).
set -eu

CLI=${1:-build/bin/levora-tax-cli}
ROWS=${ROWS:-1000000}
RUNS=${RUNS:-3}
MEMORY_TARGET_MIB=96
if [ ! -x "$CLI" ]; then
    echo "batch-throughput: no program at $CLI" >&2
    exit 1
fi
if [ ! -x /usr/bin/time ]; then
    echo "batch-throughput: /usr/bin/time is missing (apt-get install time)" >&2
    exit 1
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
trap 'exit 130' INT TERM HUP

# Wages over every level, a tenth of them foreign nationals.
awk -v rows="$ROWS" 'BEGIN {
    srand(7)
    print "id,name,income,golds,foreign"
    for (i = 1; i <= rows; i++)
        printf "%d,员工%d,%.2f,%.2f,%d\n", i, i, 3600 + int(rand() * 9000000) / 100,
               int(rand() * 100000) / 100, (i % 10 == 0)
}' >"$dir/wage.csv"
awk -v rows="$ROWS" 'BEGIN {
    srand(11)
    print "id,bonus,income,golds"
    for (i = 1; i <= rows; i++)
        printf "%d,%.2f,%.2f,%.2f\n", i, int(rand() * 150000000) / 100, 2000 + int(rand() * 1000000) / 100,
               int(rand() * 50000) / 100
}' >"$dir/bonus.csv"
head -n $((ROWS / 10 + 1)) "$dir/wage.csv" >"$dir/wage-tenth.csv"
# The later laws have no foreign column: residents only.
cut -d, -f1-4 "$dir/wage.csv" >"$dir/wage-residents.csv"
head -n $((ROWS / 10 + 1)) "$dir/wage-residents.csv" >"$dir/wage-residents-tenth.csv"
head -n $((ROWS / 10 + 1)) "$dir/bonus.csv" >"$dir/bonus-tenth.csv"

# A year of residents' cumulative withholding for employees E0000001 to
# E<employees>, months per employee each, in one of three orders:
#   month     every employee's January, then every February, …
#   employee  each employee's months together
#   random    each employee's months in order, employees shuffled row by row
# Memory follows the number of employees, not the number of rows.
withhold_file() {
    awk -v employees="$1" -v months="$2" -v order="$3" '
    function row(e, m) {
        printf "E%07d,2021-%02d,%.2f,%.2f,%d,0\n", e, m, 5000 + (e * 7919 % 6000000) / 100,
               (e % 300000) / 100, (e % 4) * 1000
    }
    BEGIN {
        print "employee,month,income,golds,special_additional,other"
        if (order == "month") {
            for (m = 1; m <= months; m++)
                for (e = 1; e <= employees; e++)
                    row(e, m)
        } else if (order == "employee") {
            for (e = 1; e <= employees; e++)
                for (m = 1; m <= months; m++)
                    row(e, m)
        } else {
            # Each employee once for each of its months, shuffled (Fisher-Yates).
            n = 0
            for (e = 1; e <= employees; e++)
                for (m = 1; m <= months; m++)
                    slot[++n] = e
            srand(13)
            for (i = n; i > 1; i--) {
                j = 1 + int(rand() * i)
                t = slot[i]; slot[i] = slot[j]; slot[j] = t
            }
            for (i = 1; i <= n; i++)
                row(slot[i], ++month[slot[i]])
        }
    }'
}
withhold_file $((ROWS / 12)) 12 month >"$dir/withhold-month.csv"
withhold_file $((ROWS / 120)) 12 month >"$dir/withhold-month-tenth.csv"
withhold_file $((ROWS / 12)) 12 employee >"$dir/withhold-employee.csv"
withhold_file $((ROWS / 12)) 12 random >"$dir/withhold-random.csv"
withhold_file "$ROWS" 1 month >"$dir/withhold-distinct.csv"
withhold_file 1 1 month >"$dir/withhold-one.csv"

# The yardstick: the columns of `batch wage --law 2018-10` (monthly table, start
# point 5000) in integer fen, amounts without trailing zeros.
cat >"$dir/wage-2018-10.awk" <<'EOF'
BEGIN {
    FS = ","; OFS = ","
    split("300000 1200000 2500000 3500000 5500000 8000000", upto, " ")
    split("3 10 20 25 30 35 45", rate, " ")
    split("0 21000 141000 266000 441000 716000 1516000", deduct, " ")
}
function yuan(fen,    s, sign) {
    sign = fen < 0 ? "-" : ""
    if (fen < 0)
        fen = -fen
    s = sprintf("%d", int(fen / 100))
    if (fen % 100 == 0)
        return sign s
    if (fen % 10 == 0)
        return sprintf("%s%s.%d", sign, s, (fen % 100) / 10)
    return sprintf("%s%s.%02d", sign, s, fen % 100)
}
NR == 1 {
    print $0, "taxable_income,rate,deduct,tax,income_after_tax,error"
    next
}
{
    income = int($3 * 100 + 0.5)
    golds = int($4 * 100 + 0.5)
    taxable = income - golds - 500000
    level = 1
    while (level < 7 && taxable > upto[level])
        level++
    r = taxable > 0 ? rate[level] : 0
    d = taxable > 0 ? deduct[level] : 0
    tax = taxable > 0 ? int((taxable * r + 50) / 100) - d : 0
    print $0, yuan(taxable) "元", r "%", yuan(d) "元", yuan(tax), yuan(income - golds - tax), ""
}
EOF

# The rows of a CSV file as a workbook's only sheet: numbers as number cells,
# the rest inline strings, zipped with Info-ZIP's zip.
workbook() {
    csv=$1 book=$2 parts="$dir/parts"
    rm -rf "$parts"
    mkdir -p "$parts/_rels" "$parts/xl/_rels" "$parts/xl/worksheets"
    ns=http://schemas.openxmlformats.org
    printf '%s' '<?xml version="1.0" encoding="UTF-8"?>' \
        "<Types xmlns=\"$ns/package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>" \
        >"$parts/[Content_Types].xml"
    printf '%s' '<?xml version="1.0" encoding="UTF-8"?>' \
        "<Relationships xmlns=\"$ns/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"$ns/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>" \
        >"$parts/_rels/.rels"
    printf '%s' '<?xml version="1.0" encoding="UTF-8"?>' \
        "<workbook xmlns=\"$ns/spreadsheetml/2006/main\" xmlns:r=\"$ns/officeDocument/2006/relationships\"><sheets><sheet name=\"工资\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" \
        >"$parts/xl/workbook.xml"
    printf '%s' '<?xml version="1.0" encoding="UTF-8"?>' \
        "<Relationships xmlns=\"$ns/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"$ns/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>" \
        >"$parts/xl/_rels/workbook.xml.rels"
    awk -F, -v ns="$ns" 'BEGIN {
        printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"%s/spreadsheetml/2006/main\"><sheetData>", ns
        split("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z", column, " ")
    }
    {
        printf "<row r=\"%d\">", NR
        for (i = 1; i <= NF; i++)
            if (NR > 1 && $i ~ /^-?[0-9]+(\.[0-9]+)?$/)
                printf "<c r=\"%s%d\"><v>%s</v></c>", column[i], NR, $i
            else
                printf "<c r=\"%s%d\" t=\"inlineStr\"><is><t>%s</t></is></c>", column[i], NR, $i
        printf "</row>"
    }
    END { printf "</sheetData></worksheet>" }' "$csv" >"$parts/xl/worksheets/sheet1.xml"
    (cd "$parts" && zip -q -X -r - '[Content_Types].xml' _rels xl) >"$book"
    rm -rf "$parts"
}
workbook "$dir/wage-residents.csv" "$dir/wage.xlsx"
workbook "$dir/wage-residents-tenth.csv" "$dir/wage-tenth.xlsx"
if command -v iconv >/dev/null; then
    iconv -f UTF-8 -t GB18030 "$dir/wage-residents.csv" >"$dir/wage-gb18030.csv"
fi

# Best of RUNS by CPU time of the command given: "wall-seconds cpu-seconds
# peak-KiB".
measure() {
    best=""
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        run=$(/usr/bin/time -f "%e %U %S %M" "$@" 2>&1 >/dev/null | tail -n 1)
        best=$(echo "$run" | awk -v best="$best" '{
            line = sprintf("%s %.2f %s", $1, $2 + $3, $4)
            split(best, b, " ")
            print (best == "" || $2 + $3 < b[2]) ? line : best
        }')
        i=$((i + 1))
    done
    echo "$best"
}

# name rows target command…, the target "rows=N" (rows a second of CPU),
# "mib=N" (peak) or "-". Prints the line and leaves the figures in $figures
# and the peak KiB in $peak.
report() {
    name=$1 rows=$2 target=$3
    shift 3
    figures=$(measure "$@")
    peak=${figures##* }
    echo "$figures" | awk -v name="$name" -v rows="$rows" -v target="$target" '{
        cpu = $2 > 0 ? $2 : 0.01
        printf "%-34s %7d rows  wall %5.2f s  CPU %5.2f s %8.0f rows/s  peak %5.1f MiB", name, rows,
               $1, $2, rows / cpu, $3 / 1024
        split(target, t, "=")
        if (t[1] == "rows")
            printf "  target >= %d: %s", t[2], (rows / cpu >= t[2] ? "met" : "MISSED")
        else if (t[1] == "mib")
            printf "  target <= %d MiB: %s", t[2], ($3 / 1024 <= t[2] ? "met" : "MISSED")
        printf "\n"
    }'
}

withholds=$((ROWS / 12 * 12))
report "batch wage --law 2011" "$ROWS" rows=1000000 "$CLI" batch wage --law 2011 "$dir/wage.csv"
report "batch wage --law 2011, a tenth" $((ROWS / 10)) - \
    "$CLI" batch wage --law 2011 "$dir/wage-tenth.csv"
report "batch wage --law 2018-10" "$ROWS" rows=1000000 \
    "$CLI" batch wage --law 2018-10 "$dir/wage-residents.csv"
csv_cpu=$(measure "$CLI" batch wage --law 2018-10 "$dir/wage-residents.csv" | awk '{ print $2 }')
report "awk, the 2018-10 wage columns" "$ROWS" - \
    awk -f "$dir/wage-2018-10.awk" "$dir/wage-residents.csv"
if [ -f "$dir/wage-gb18030.csv" ]; then
    report "the same, GB18030 CSV in and out" "$ROWS" - \
        "$CLI" batch wage --law 2018-10 "$dir/wage-gb18030.csv"
fi
report "the same, workbook in, CSV out" "$ROWS" - "$CLI" batch wage --law 2018-10 "$dir/wage.xlsx"
report "the same, workbook in and out" "$ROWS" - \
    "$CLI" batch wage --law 2018-10 "$dir/wage.xlsx" -o "$dir/out.xlsx"
awk -v csv="$csv_cpu" -v book="$(echo "$figures" | awk '{ print $2 }')" 'BEGIN {
    printf "  workbook in and out: %.1f times the CPU time of CSV  target <= 3: %s\n",
           book / csv, (book <= 3 * csv ? "met" : "MISSED")
}'
book_peak=$peak
report "the same, a tenth" $((ROWS / 10)) - \
    "$CLI" batch wage --law 2018-10 "$dir/wage-tenth.xlsx" -o "$dir/out.xlsx"
awk -v full="$book_peak" -v tenth="$peak" 'BEGIN {
    printf "  workbook peak memory: %.1f MiB for all rows, %.1f MiB for a tenth\n", full / 1024, tenth / 1024
}'
report "batch bonus --law 2011" "$ROWS" rows=1000000 "$CLI" batch bonus --law 2011 "$dir/bonus.csv"
report "batch bonus --law 2011, a tenth" $((ROWS / 10)) - \
    "$CLI" batch bonus --law 2011 "$dir/bonus-tenth.csv"
report "batch bonus --law 2019" "$ROWS" rows=1200000 "$CLI" batch bonus --law 2019 "$dir/bonus.csv"
report "batch withhold, month order" "$withholds" rows=1000000 \
    "$CLI" batch withhold "$dir/withhold-month.csv"
report "batch withhold, a tenth" $((ROWS / 120 * 12)) - \
    "$CLI" batch withhold "$dir/withhold-month-tenth.csv"
report "batch withhold, employee order" "$withholds" rows=1000000 \
    "$CLI" batch withhold "$dir/withhold-employee.csv"
report "batch withhold, random order" "$withholds" rows=1000000 \
    "$CLI" batch withhold "$dir/withhold-random.csv"

report "batch withhold, one row" 1 - "$CLI" batch withhold "$dir/withhold-one.csv" >/dev/null
alone=$peak
# The memory target holds for a million employees, so another ROWS has none.
distinct_target=-
[ "$ROWS" -eq 1000000 ] && distinct_target=mib=$MEMORY_TARGET_MIB
report "batch withhold, distinct employees" "$ROWS" "$distinct_target" \
    "$CLI" batch withhold "$dir/withhold-distinct.csv"
awk -v peak="$peak" -v alone="$alone" -v rows="$ROWS" 'BEGIN {
    printf "  %.0f bytes an employee (peak less the %.1f MiB of a one-row file)\n",
           (peak - alone) * 1024 / rows, alone / 1024
}'

# The yardstick must do the same work: its output is the program's.
"$CLI" batch wage --law 2018-10 "$dir/wage-residents-tenth.csv" 2>/dev/null >"$dir/program.csv" || true
awk -f "$dir/wage-2018-10.awk" "$dir/wage-residents-tenth.csv" >"$dir/awk.csv"
if ! cmp -s "$dir/program.csv" "$dir/awk.csv"; then
    echo "note: the awk yardstick's output differs from the program's on the tenth file"
fi
