#!/usr/bin/env bash
# Builds Zephyra's Debian package from the release build and checks it: the files it holds
# (dpkg-deb -c), its control data and dependencies (dpkg-deb -I), lintian's verdict (installed
# here when missing; an error or a warning fails), a headless run of the game unpacked from
# it, started from an unrelated folder, and whether apt could install it here (a simulation,
# nothing is installed). Leaves build/zephyra_<version>-1_<arch>.deb.
# Install it with: sudo apt install ./build/zephyra_*.deb
#
# ZEPHYRA_MAINTAINER="Name <address>" names the package's maintainer; by default the
# project's own address.
set -euo pipefail
cd "$(dirname "$0")/.."

maintainer=${ZEPHYRA_MAINTAINER:-Zephyra developers <zephyra@korvane.org>}
if ! [[ $maintainer =~ ^[^\<\>]+\ \<[^@\<\>\ ]+@[^@\<\>\ ]+\>$ ]]; then
  echo "package: ZEPHYRA_MAINTAINER must read \"Name <address>\", not \"$maintainer\"" >&2
  exit 2
fi

bash scripts/setup.sh
# lintian only checks the package, so it is installed here rather than by setup.sh.
if ! command -v lintian >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  echo "package: installing lintian" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends lintian >/dev/null
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DZEPHYRA_PACKAGE_CONTACT=$maintainer" >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"
rm -f build/zephyra_*.deb
(cd build && cpack >/dev/null)
deb=$(ls build/zephyra_*.deb)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() {
  echo "package: $*" >&2
  fail=1
}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/games/zephyra ./usr/share/doc/zephyra/copyright \
  ./usr/share/doc/zephyra/changelog.Debian.gz ./usr/share/lintian/overrides/zephyra \
  ./usr/share/zephyra/game/start.lua ./usr/share/zephyra/game/settings.ini \
  ./usr/share/zephyra/game/resources/common.xml ./usr/share/zephyra/fsdata/splash1.jpg \
  ./usr/share/applications/com.korvane.zephyra.desktop \
  ./usr/share/metainfo/com.korvane.zephyra.metainfo.xml \
  ./usr/share/man/man6/zephyra.6.gz; do
  grep -qxF "$file" <<<"$contents" || problem "missing $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  file=./usr/share/icons/hicolor/${size}x${size}/apps/zephyra.png
  grep -qxF "$file" <<<"$contents" || problem "missing $file"
done

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for package in libc6 libstdc++6 libsdl2-2.0-0 liblua5.1-0 libopenal1 libsndfile1 libpugixml1v5 \
  libpng16-16 libjpeg62-turbo libgl1 libegl1; do
  grep -qxF "$package" <<<"$depended" || problem "Depends lacks $package: $depends"
done
grep -q '^ Section: games$' <<<"$info" || problem "not in section games"
grep -qxF " Maintainer: $maintainer" <<<"$info" || problem "the maintainer is not $maintainer: $info"

# The game unpacked from the package runs from any folder and reaches its main menu.
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/home/Korvane/Zephyra" "$work/elsewhere"
printf '<GameInfo version="1"><Profiles><Player name="Ann"/></Profiles><ActivePlayer name="Ann"/></GameInfo>' \
  >"$work/home/Korvane/Zephyra/GameInfo.xml"
output=$(cd "$work/elsewhere" && XDG_DATA_HOME="$work/home" ZEPHYRA_TRACE_INPUT=1 \
  "$work/root/usr/games/zephyra" --headless --no-splash-delay --fixed-dt 0.02 --frames 20) ||
  problem "the unpacked game ended with status $?"
grep -qx 'layer MainMenu' <<<"$output" || problem "the unpacked game did not reach the main menu"
if grep -q 'Color = Red' "$work/home/Korvane/Zephyra/log.htm"; then
  problem "the unpacked game logged an error (log kept as build/package-run-log.htm)"
  cp "$work/home/Korvane/Zephyra/log.htm" build/package-run-log.htm
fi

# Debian's checks of the package; overridden tags are explained in packaging/zephyra.lintian-overrides.
# Informational tags are shown too; errors and warnings fail.
lintian_status=0
lintian --display-info --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
  lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.txt" | sed 's/^/lintian: /' || true
if [ "$lintian_status" -ne 0 ]; then
  problem "lintian ended with status $lintian_status: errors or warnings above"
fi

if command -v apt-get >/dev/null; then
  apt-get install --simulate --no-install-recommends "./$deb" >"$work/apt.txt" 2>&1 ||
    problem "apt cannot install the package here: $(tail -3 "$work/apt.txt")"
fi

echo "$deb: $(du -k "$deb" | cut -f1) KiB, installs $(sed -n 's/^ Installed-Size: //p' <<<"$info") KiB"
echo "Depends: $depends"
if [ "$fail" -ne 0 ]; then
  exit 1
fi
echo "package: ok"
