#!/usr/bin/env bash
# Builds the template database from our schema with isql over the embedded engine.
#   mktemplate.sh ISQL FIREBIRD_ROOT SCHEMA.sql OUT.FDB
set -euo pipefail
isql=$1; root=$2; schema=$3; out=$4
export FIREBIRD=$root
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-$root/lock}
export LC_ALL=C.UTF-8
# The engine creates databases only in the data folder of its root (DATALAR
# beside it): the template is made in a hidden folder there and moved out.
work="$(dirname "$root")/DATALAR/.sablon.$$"
mkdir -p "$work"
tmp="$work/$(basename "$out")"
sql=$(mktemp)
trap 'rm -f "$sql"; rm -rf "$work"' EXIT
{
    echo "SET NAMES UTF8;"
    echo "SET BAIL ON;"
    echo "CREATE DATABASE '$tmp' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254 COLLATION PXW_TURK;"
    cat "$schema"
    echo "COMMIT;"
} > "$sql"
"$isql" -q -b -i "$sql"
chmod 0660 "$tmp"
mv -f "$tmp" "$out"
