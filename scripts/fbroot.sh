#!/usr/bin/env bash
# Lays out a Firebird root for the programs: firebird.conf (SuperClassic, so the
# embedded programs and a server started from this root share one file), links
# to the system's engine plugins and messages, a real copy of the intl library
# (the WIN1254 character set is not found through a link) and a lock folder.
#
# The engine opens and creates databases only inside the data folder (by
# default DATALAR beside the root, the program folder's), and its security
# database is never reached over the network. The programs read the same
# configuration, so the rule holds for them too.
#   fbroot.sh DEST [--data FOLDER]
set -euo pipefail
dest=${1:?usage: fbroot.sh DEST [--data FOLDER]}
shift
data=""
while [ $# -gt 0 ]; do
    case "$1" in
        --data) data=${2:?--data needs a folder}; shift 2 ;;
        *) echo "fbroot.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

sys=""
for d in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
    if [ -e "$d/plugins/libEngine12.so" ]; then sys=$d; break; fi
done
[ -n "$sys" ] || { echo "fbroot.sh: the Firebird 3 engine (libEngine12.so) is not installed" >&2; exit 1; }

mkdir -p "$dest" "$dest/lock" "$dest/intl" "$dest/tmp"
chmod 0770 "$dest/lock"
dest=$(cd "$dest" && pwd)
[ -n "$data" ] || data="$(dirname "$dest")/DATALAR"
mkdir -p "$data"
data_logical=$(cd "$data" && pwd -L)
data_physical=$(cd "$data" && pwd -P)
case "$data_logical$data_physical" in
    *";"*) echo "fbroot.sh: a data folder whose path holds \";\" cannot be named in firebird.conf" >&2; exit 1 ;;
esac
access="$data_physical"
[ "$data_logical" = "$data_physical" ] || access="$data_logical;$data_physical"

ln -sfn "$sys/plugins" "$dest/plugins"
ln -sfn "$sys/UDF" "$dest/UDF"
ln -sfn "$sys/firebird.msg" "$dest/firebird.msg"
# plugins.conf: the system's file (a link is fine, it only names plugins)
if [ -e /etc/firebird/3.0/plugins.conf ]; then
    ln -sfn /etc/firebird/3.0/plugins.conf "$dest/plugins.conf"
else
    ln -sfn "$sys/plugins.conf" "$dest/plugins.conf"
fi
# Running programs have these files mapped: never write over them in place
# (that kills them with SIGBUS); put a new copy beside and rename it.
install_file() { # source target
    if ! cmp -s "$1" "$2"; then
        cp -fL "$1" "$2.new.$$"
        mv -f "$2.new.$$" "$2"
    fi
}
install_file "$sys/intl/libfbintl.so" "$dest/intl/libfbintl.so"
if [ -e "$sys/intl/fbintl.conf" ]; then
    install_file "$sys/intl/fbintl.conf" "$dest/intl/fbintl.conf"
else
    install_file /etc/firebird/3.0/fbintl.conf "$dest/intl/fbintl.conf"
fi

write_if_changed() { # target (content on stdin)
    local new="$1.new.$$"
    cat > "$new"
    if cmp -s "$new" "$1"; then rm -f "$new"; else mv -f "$new" "$1"; fi
}

write_if_changed "$dest/databases.conf" <<CONF
# Written by fbroot.sh. The security database answers the server's own sign-in
# checks only; no client reaches it over the network.
security.db = $dest/security3.fdb
{
    RemoteAccess = false
}
CONF

write_if_changed "$dest/firebird.conf" <<CONF
# Written by fbroot.sh; the programs and the server started from this folder use it.
ServerMode = SuperClassic
RemoteBindAddress = 127.0.0.1
RemoteServicePort = 3050
SecurityDatabase = $dest/security3.fdb
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
WireCrypt = Enabled
TempDirectories = $dest/tmp
# Databases are opened and created in the data folder only.
DatabaseAccess = Restrict $access
# Each attachment keeps a cache of its own in this mode; the classic default
# of 256 pages makes index updates of large tables slow.
DefaultDbCachePages = 4096
CONF
echo "$dest"
