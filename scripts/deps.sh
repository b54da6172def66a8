#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      qt6-base-dev qt6-base-dev-tools
      firebird-dev firebird3.0-server-core firebird3.0-common firebird3.0-utils firebird3.0-server
      libxlsxwriter-dev libzip-dev libcurl4-openssl-dev libssl-dev
      qt6-translations-l10n qt6-webengine-dev libfreexl-dev
      xvfb xauth fonts-dejavu-core poppler-utils python3-aiosmtpd openssl unzip xdg-utils)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# firebird3.0-server's own service start fails in containers; the programs
# never use that service, so a failed post-install start is harmless.
$sudo apt-get install -y --no-install-recommends "${missing[@]}" || {
    $sudo dpkg --configure -a || true
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
