#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
# Non-interactive; does nothing when everything is there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done < "$here/packages.txt"

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
# A new font package can repoint the system's Japanese font links to another
# face; rebuilding fontconfig's caches keeps each face name on its own file.
"${sudo_cmd[@]}" fc-cache -f >/dev/null 2>&1 || true
if [[ $(id -u) -ne 0 ]]; then fc-cache -f >/dev/null 2>&1 || true; fi
