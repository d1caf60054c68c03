#!/usr/bin/env bash
# Builds the Debian package and the tarball from a plain Release configure in build/package
# (no preset, so warnings are not errors, as for any packager), runs its tests, and checks the
# packages: lintian reports no error; the tarball runs where it is unpacked; the .deb installs
# with apt-get, `ombrel` from the PATH starts and finds its data (a conffile in /etc, linked
# from beside the program), a list the user changed survives reinstalling, and purging the
# package leaves no file.
# Installing needs root: run it as root or with sudo. No other package is ever removed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
ctest --test-dir "$build" -j2 --output-on-failure >"$build/ctest.log" ||
    { cat "$build/ctest.log" >&2; exit 1; }
tail -n 3 "$build/ctest.log" >&2
rm -f "$build"/ombrel_*.deb "$build"/ombrel-*.tar.gz
(cd "$build" && cpack >/dev/null)
deb=$(realpath "$build"/ombrel_*.deb)
tarball=$(realpath "$build"/ombrel-*.tar.gz)
echo "== built $(basename "$deb") and $(basename "$tarball")" >&2

echo "== lintian" >&2
lintian_status=0
report=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<<"$report" >&2 || true
[ "$lintian_status" -eq 0 ] || { echo "lintian found errors" >&2; exit 1; }
echo "lintian: no errors" >&2

echo "== tarball" >&2
unpacked=$(mktemp -d)
tar -xzf "$tarball" -C "$unpacked"
scripts/check-program-starts.sh "$unpacked"/ombrel-*/bin/ombrel
rm -rf "$unpacked"

echo "== Debian package" >&2
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
status=$(dpkg-query -W -f='${db:Status-Status}' ombrel 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
    echo "ombrel is installed already; purge it first (dpkg --purge ombrel)" >&2
    exit 1
fi
purge() { "${as_root[@]}" dpkg --purge ombrel >/dev/null; }
trap purge EXIT
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install \
    -y -qq --no-remove --no-install-recommends "$deb" >/dev/null
mapfile -t files < <(dpkg-query -L ombrel)
on_path=$(command -v ombrel || true)
[ "$on_path" = /usr/bin/ombrel ] ||
    { echo "ombrel on the PATH is \"$on_path\", not the package's /usr/bin/ombrel" >&2; exit 1; }
scripts/check-program-starts.sh ombrel

# The list of games is the conffile /etc/ombrel/VRAL.dat, which the program finds through the
# link beside it. A list the user copies over the link survives reinstalling the package.
data_link=/usr/libexec/ombrel/VRAL.dat
data_conffile=/etc/ombrel/VRAL.dat
[ -L "$data_link" ] && [ "$(readlink -f "$data_link")" = "$data_conffile" ] &&
    [ -f "$data_conffile" ] && [ ! -L "$data_conffile" ] ||
    { echo "$data_link does not lead to the file $data_conffile" >&2; exit 1; }
grep -q "^ $data_conffile " <<<"$(dpkg-query -W -f='${Conffiles}\n' ombrel)" ||
    { echo "$data_conffile is not a conffile of the package" >&2; exit 1; }
users_list=$(mktemp)
head -n -2 "$data_conffile" >"$users_list" # a new list: the last game dropped
"${as_root[@]}" cp "$users_list" "$data_link"
cmp -s "$users_list" "$data_conffile" ||
    { echo "copying a list over $data_link did not reach $data_conffile" >&2; exit 1; }
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install \
    -y -qq --reinstall --no-remove --no-install-recommends -o Dpkg::Options::=--force-confold \
    "$deb" </dev/null >/dev/null
cmp -s "$users_list" "$(readlink -f "$data_link")" ||
    { echo "reinstalling the package lost the list the user put in $data_link" >&2; exit 1; }
rm -f "$users_list"
scripts/check-program-starts.sh ombrel
echo "reinstalling kept the user's list in $data_conffile" >&2

trap - EXIT
purge
left=()
for path in "${files[@]}"; do
    [ "$path" != /. ] || continue
    [ -e "$path" ] || [ -L "$path" ] || continue
    # A directory that stays is another package's, or holds files that are not ours.
    if [ -d "$path" ] && [ ! -L "$path" ] &&
        { dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ]; }; then
        continue
    fi
    left+=("$path")
done
if [ ${#left[@]} -ne 0 ]; then
    echo "purging ombrel left:" "${left[@]}" >&2
    exit 1
fi
echo "purged: no file of the package is left" >&2
