#!/usr/bin/env bash
# Lays out a Firebird root for the programs: firebird.conf (SuperClassic, so the
# embedded programs and a server started from this root share one file), links
# to the system's engine plugins and messages, a real copy of the intl library
# (the WIN1254 character set is not found through a link) and a lock folder.
#   fbroot.sh DEST [BIND_ADDRESS [PORT]]
set -euo pipefail
dest=${1:?usage: fbroot.sh DEST [BIND_ADDRESS [PORT]]}
bind=${2:-127.0.0.1}
port=${3:-3050}

sys=""
for d in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
    if [ -e "$d/plugins/libEngine12.so" ]; then sys=$d; break; fi
done
[ -n "$sys" ] || { echo "fbroot.sh: the Firebird 3 engine (libEngine12.so) is not installed" >&2; exit 1; }

mkdir -p "$dest" "$dest/lock" "$dest/intl" "$dest/tmp"
chmod 0770 "$dest/lock"
dest=$(cd "$dest" && pwd)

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
[ -e "$dest/databases.conf" ] || : > "$dest/databases.conf"

conf_new="$dest/firebird.conf.new.$$"
cat > "$conf_new" <<CONF
# Written by fbroot.sh; the programs and the server started from this folder use it.
ServerMode = SuperClassic
RemoteBindAddress = $bind
RemoteServicePort = $port
SecurityDatabase = $dest/security3.fdb
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
WireCrypt = Enabled
TempDirectories = $dest/tmp
# Each attachment keeps a cache of its own in this mode; the classic default
# of 256 pages makes index updates of large tables slow.
DefaultDbCachePages = 4096
CONF
if cmp -s "$conf_new" "$dest/firebird.conf"; then rm -f "$conf_new"; else mv -f "$conf_new" "$dest/firebird.conf"; fi
echo "$dest"
