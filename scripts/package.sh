#!/usr/bin/env bash
# Builds Zephyra's Debian package from the release build and checks it: the files it holds
# (dpkg-deb -c), its control data and dependencies (dpkg-deb -I), a headless run of the game
# unpacked from it, started from an unrelated folder, and whether apt could install it here
# (a simulation, nothing is installed). Leaves build/zephyra_<version>-1_<arch>.deb.
# Install it with: sudo apt install ./build/zephyra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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
for file in ./usr/bin/zephyra \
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

# The game unpacked from the package runs from any folder and reaches its main menu.
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/home/Korvane/Zephyra" "$work/elsewhere"
printf '<GameInfo version="1"><Profiles><Player name="Ann"/></Profiles><ActivePlayer name="Ann"/></GameInfo>' \
  >"$work/home/Korvane/Zephyra/GameInfo.xml"
output=$(cd "$work/elsewhere" && XDG_DATA_HOME="$work/home" ZEPHYRA_TRACE_INPUT=1 \
  "$work/root/usr/bin/zephyra" --headless --no-splash-delay --fixed-dt 0.02 --frames 20) ||
  problem "the unpacked game ended with status $?"
grep -qx 'layer MainMenu' <<<"$output" || problem "the unpacked game did not reach the main menu"
if grep -q 'Color = Red' "$work/home/Korvane/Zephyra/log.htm"; then
  problem "the unpacked game logged an error (log kept as build/package-run-log.htm)"
  cp "$work/home/Korvane/Zephyra/log.htm" build/package-run-log.htm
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
