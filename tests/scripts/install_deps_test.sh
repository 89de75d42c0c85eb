#!/usr/bin/env bash
# scripts/install-deps against fake apt-get, dpkg-query, id, sudo and sleep,
# with nothing else of the system on PATH: which packages it asks for, through
# what, and how it waits while another package manager holds apt's lock.
set -uo pipefail
unset DEBIAN_FRONTEND LC_ALL LC_MESSAGES LANG LANGUAGE

script=$(cd "$(dirname "$0")/../../scripts" && pwd)/install-deps
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL [$name]: $*" >&2
  failures=$((failures + 1))
}

# The fakes log each call to $FAKE_LOG; FAKE_LOCKED="update 1" makes the
# first update fail as a held lock does, FAKE_ERROR="install" makes install
# fail for another reason.
make_fakes() {
  local bin=$1
  mkdir -p "$bin"
  cat >"$bin/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $* | DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} LC_ALL=${LC_ALL:-}" >>"$FAKE_LOG"
command=
for arg; do case $arg in update | install) command=$arg ;; esac; done
read -r locked times <<<"${FAKE_LOCKED:-}"
count_file=$FAKE_DIR/$command.count
count=$(($(cat "$count_file" 2>/dev/null || echo 0) + 1))
echo "$count" >"$count_file"
if [ "$command" = "$locked" ] && [ "$count" -le "$times" ]; then
  if [ "$command" = update ]; then lock=/var/lib/apt/lists/lock; else lock=/var/lib/dpkg/lock-frontend; fi
  case ${LC_ALL:-${LC_MESSAGES:-${LANG:-}}} in
    ja*) echo "E: ロック $lock が取得できませんでした。プロセス 4242 (unattended-upgr) が保持しています" >&2 ;;
    *) echo "E: Could not get lock $lock. It is held by process 4242 (unattended-upgr)" >&2 ;;
  esac
  echo "N: Be aware that removing the lock file is not a solution and may break your system." >&2
  exit 100
fi
if [ "$command" = "${FAKE_ERROR:-}" ]; then
  echo "E: Unable to locate package xvfb" >&2
  exit 100
fi
exit 0
EOF
  cat >"$bin/dpkg-query" <<'EOF'
#!/bin/bash
package=${!#}
[[ " $FAKE_MISSING " == *" $package "* ]] && exit 1
printf 'install ok installed'
EOF
  cat >"$bin/id" <<'EOF'
#!/bin/bash
echo "$FAKE_UID"
EOF
  # As sudo's env_reset does: only the command's own assignments reach it.
  cat >"$bin/sudo" <<'EOF'
#!/bin/bash
echo "sudo" >>"$FAKE_LOG"
exec /usr/bin/env -i PATH="$PATH" FAKE_LOG="$FAKE_LOG" FAKE_DIR="$FAKE_DIR" FAKE_LOCKED="${FAKE_LOCKED:-}" \
  FAKE_ERROR="${FAKE_ERROR:-}" LANG="${LANG:-}" "$@"
EOF
  cat >"$bin/sleep" <<'EOF'
#!/bin/bash
echo "sleep $*" >>"$FAKE_LOG"
EOF
  chmod +x "$bin"/*
}

# The real tools install-deps and the fakes need, and nothing else: no real
# sudo, apt-get or dpkg-query.
tools=$work/tools
mkdir -p "$tools"
for tool in bash env grep mktemp cat rm; do ln -s "$(command -v "$tool")" "$tools/$tool"; done

# run NAME UID SUDO(yes|no) MISSING [ARGS...]: runs install-deps in a fresh
# directory; leaves $status, $out, $err and $log.
run() {
  name=$1 uid=$2 with_sudo=$3 missing=$4
  shift 4
  local dir=$work/$name
  make_fakes "$dir/bin"
  [ "$with_sudo" = yes ] || rm "$dir/bin/sudo"
  : >"$dir/log"
  FAKE_LOG=$dir/log FAKE_DIR=$dir FAKE_UID=$uid FAKE_MISSING=$missing PATH=$dir/bin:$tools \
    "$tools/bash" "$script" "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  out=$(cat "$dir/out") err=$(cat "$dir/err") log=$(cat "$dir/log")
}

expect_status() { [ "$status" -eq "$1" ] || fail "status $status, not $1; stderr: $err"; }
expect_log() { grep -qE -- "$1" <<<"$log" || fail "no call matching '$1' in:"$'\n'"$log"; }
expect_no_log() { ! grep -qE -- "$1" <<<"$log" || fail "a call matching '$1' in:"$'\n'"$log"; }
expect_count() {
  local n
  n=$(grep -cE -- "$2" <<<"$3")
  [ "$n" -eq "$1" ] || fail "$n lines matching '$2', not $1, in:"$'\n'"$3"
}

waiting='^install-deps: waiting for another package manager to finish$'

# A held lists lock, in a Japanese session: update waits, says so once, and
# the packages are installed.
LANG=ja_JP.UTF-8 FAKE_LOCKED="update 1" run lists-lock 0 no "xvfb openbox"
expect_status 0
expect_count 1 "$waiting" "$out"
expect_count 2 '^apt-get .*update' "$log"
expect_log '^sleep '
expect_log '^apt-get install -y -qq --no-install-recommends xvfb openbox \| DEBIAN_FRONTEND=noninteractive'
expect_no_log '^sudo'

# dpkg's lock held twice, through sudo: one line for the whole wait, the
# retries let apt-get wait for the lock itself, and the third try installs
# noninteractively.
FAKE_LOCKED="install 2" run dpkg-lock 1000 yes "xvfb"
expect_status 0
expect_count 1 "$waiting" "$out"
expect_count 3 '^apt-get .*install' "$log"
expect_count 2 '^apt-get -o DPkg::Lock::Timeout=[1-9][0-9]* .*install' "$log"
expect_log '^apt-get .*install .*xvfb \| DEBIAN_FRONTEND=noninteractive LC_ALL=C$'
expect_count 4 '^sudo$' "$log"

# Any other failure ends at once, with apt's message and status.
FAKE_ERROR=install run other-error 0 no "xvfb"
expect_status 100
expect_count 0 "$waiting" "$out"
expect_count 1 '^apt-get .*install' "$log"
expect_no_log '^sleep '
grep -q 'Unable to locate package' <<<"$err" || fail "apt's message is not shown: $err"

# Nothing missing, or only what --run leaves out: apt-get is never run.
run none-missing 1000 yes ""
expect_status 0
expect_no_log '^apt-get'
run run-only 1000 yes "xvfb openbox" --run
expect_status 0
expect_no_log '^apt-get'

# A user without sudo is told what is missing.
run no-sudo 1000 no "xvfb"
expect_status 1
expect_no_log '^apt-get'
grep -q 'need root or sudo for: xvfb' <<<"$err" || fail "no word of sudo: $err"

[ "$failures" -eq 0 ] || exit 1
echo "install-deps: all cases passed"
