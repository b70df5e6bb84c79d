#!/bin/sh
# Throughput of `levora-tax-cli batch` on a generated million-row file, and its
# peak memory there and on a tenth of the file: streaming keeps it flat.
# Target on the 2-core development machine: at least 1,000,000 rows a second,
# for wage, for bonus with its dead-zone columns, and for withholding.
# Usage: bench/batch-throughput.sh [path/to/levora-tax-cli]   (ROWS=… to resize)
set -eu

CLI=${1:-build/bin/levora-tax-cli}
ROWS=${ROWS:-1000000}
RUNS=${RUNS:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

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
head -n $((ROWS / 10 + 1)) "$dir/bonus.csv" >"$dir/bonus-tenth.csv"
# A year of residents' cumulative withholding: twelve months of ROWS/12
# employees, month after month, and the same for a tenth of the staff. Memory
# follows the number of employees, not the number of rows.
withhold_file() {
    awk -v employees="$1" 'BEGIN {
        print "employee,month,income,golds,special_additional,other"
        for (m = 1; m <= 12; m++)
            for (e = 1; e <= employees; e++)
                printf "E%07d,2021-%02d,%.2f,%.2f,%d,0\n", e, m, 5000 + (e * 7919 % 6000000) / 100,
                       (e % 300000) / 100, (e % 4) * 1000
    }'
}
withhold_file $((ROWS / 12)) >"$dir/withhold.csv"
withhold_file $((ROWS / 120)) >"$dir/withhold-tenth.csv"

# Best of RUNS by wall time: "wall-seconds cpu-seconds peak-KiB".
measure() {
    best=""
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        run=$(/usr/bin/time -f "%e %U %S %M" "$CLI" batch "$1" "$2" 2>&1 >/dev/null | tail -n 1)
        best=$(echo "$run" | awk -v best="$best" '{
            line = sprintf("%s %.2f %s", $1, $2 + $3, $4)
            split(best, b, " ")
            print (best == "" || $1 < b[1]) ? line : best
        }')
        i=$((i + 1))
    done
    echo "$best"
}

# name kind file rows
report() {
    measure "$2" "$3" | awk -v name="$1" -v rows="$4" '{
        printf "%-20s %8d rows  %6.2f s wall %8.0f rows/s  %6.2f s CPU %8.0f rows/s  peak %5.1f MiB\n",
               name, rows, $1, rows / $1, $2, rows / ($2 > 0 ? $2 : 0.01), $3 / 1024
    }'
}

report "batch wage" wage "$dir/wage.csv" "$ROWS"
report "batch wage, a tenth" wage "$dir/wage-tenth.csv" "$((ROWS / 10))"
report "batch bonus" bonus "$dir/bonus.csv" "$ROWS"
report "batch bonus, a tenth" bonus "$dir/bonus-tenth.csv" "$((ROWS / 10))"
report "batch withhold" withhold "$dir/withhold.csv" "$((ROWS / 12 * 12))"
report "batch withhold, a tenth" withhold "$dir/withhold-tenth.csv" "$((ROWS / 120 * 12))"
