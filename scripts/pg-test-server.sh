#!/usr/bin/env bash
# A throw-away PostgreSQL cluster on loopback for the tests and the demo.
#   scripts/pg-test-server.sh start     initdb (first time) and start; prints nothing on success
#   scripts/pg-test-server.sh env       the connection the tests read from RPQLX_TEST_PG:
#                                       "host=127.0.0.1 port=N user=xqv password=P"
#   scripts/pg-test-server.sh standby   a streaming standby of the running cluster, made by
#                                       pg_basebackup (read-only, replays what the cluster writes)
#   scripts/pg-test-server.sh standby-env  the standby's connection, as env prints it
#   scripts/pg-test-server.sh stop      stops the standby and the cluster and removes the folder
#   scripts/pg-test-server.sh status    exit code 0 when it runs
# The cluster lives in $RPQLX_PG_TEST_DIR (default: <build folder>/pg-test). It listens on
# 127.0.0.1 only, on the first free port from $RPQLX_PG_TEST_PORT (default 55432), with a
# login role "xqv" (password generated at initdb, may create databases) and fsync off. As root
# the server runs as the "postgres" user (it refuses to run as root); otherwise as the caller.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RPQLX_BUILD_DIR:-$root/build}"
dir="${RPQLX_PG_TEST_DIR:-$build/pg-test}"
cmd="${1:-}"

find_bin() {
  local b
  for b in /usr/lib/postgresql/*/bin; do
    if [ -x "$b/pg_ctl" ] && [ -x "$b/initdb" ]; then
      echo "$b"
      return 0
    fi
  done
  if command -v pg_ctl >/dev/null 2>&1; then
    dirname "$(command -v pg_ctl)"
    return 0
  fi
  return 1
}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    # su hands the command to a shell: every argument is quoted for it.
    local q=() a
    for a in "$@"; do q+=("$(printf '%q' "$a")"); done
    su postgres -s /bin/sh -c "${q[*]}"
  else
    "$@"
  fi
}

# The password file of the programs the script runs as the login xqv (pg_basebackup).
write_pgpass() {
  printf '127.0.0.1:*:*:xqv:%s\n' "$(cat "$dir/password")" > "$dir/pgpass"
  chmod 600 "$dir/pgpass"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$dir/pgpass"; fi
}

port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

running() {
  [ -f "$dir/data/postmaster.pid" ] || return 1
  as_owner "$BIN/pg_ctl" -D "$dir/data" status >/dev/null 2>&1
}

standby_running() {
  [ -f "$dir/standby/postmaster.pid" ] || return 1
  as_owner "$BIN/pg_ctl" -D "$dir/standby" status >/dev/null 2>&1
}

BIN="$(find_bin)" || { echo "PostgreSQL server binaries (pg_ctl, initdb) not found" >&2; exit 1; }

case "$cmd" in
  start)
    if running; then exit 0; fi
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$dir"; fi
    chmod 700 "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      rm -rf "$dir/data"
      password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)"
      printf '%s\n' "$password" > "$dir/password"
      chmod 600 "$dir/password"
      if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$dir/password"; fi
      as_owner "$BIN/initdb" -D "$dir/data" -U postgres --auth-local=trust \
        --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 --no-sync --pwfile="$dir/password" \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
      # Room for the many-user tests: 20 programs, each with its own connections.
      printf '%s\n' "max_connections = 300" "listen_addresses = '127.0.0.1'" "fsync = off" \
        "synchronous_commit = off" "full_page_writes = off" "wal_level = replica" \
        "max_wal_senders = 10" "hot_standby = on" >> "$dir/data/postgresql.conf"
      printf '%s\n' "host replication all 127.0.0.1/32 scram-sha-256" >> "$dir/data/pg_hba.conf"
    fi
    port="${RPQLX_PG_TEST_PORT:-55432}"
    while ! port_free "$port"; do port=$((port + 1)); done
    echo "$port" > "$dir/port"
    as_owner "$BIN/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 30 \
      -o "-p $port -k $dir" start >/dev/null || { tail -20 "$dir/log" >&2; exit 1; }
    # The password never goes into a process's arguments (which every user of the machine can
    # read): psql reads it with the statements on its standard input (printf is the shell's
    # own), pg_basebackup from a password file.
    password="$(cat "$dir/password")"
    write_pgpass
    # The program's login: not a superuser; it may create the tests' databases, end sessions
    # and stream to a standby.
    {
      printf "SELECT format('CREATE ROLE xqv LOGIN CREATEDB REPLICATION PASSWORD %%L', '%s')\n" \
        "$password"
      cat <<'SQL'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'xqv') \gexec
-- The fault tests end the sessions of a save (pg_terminate_backend).
GRANT pg_signal_backend TO xqv;
SQL
    } | as_owner "$BIN/psql" -h "$dir" -p "$port" -U postgres -d postgres -q -v ON_ERROR_STOP=1 \
      >/dev/null
    ;;
  env)
    running || { echo "the test server is not running" >&2; exit 1; }
    printf 'host=127.0.0.1 port=%s user=xqv password=%s\n' "$(cat "$dir/port")" \
      "$(cat "$dir/password")"
    ;;
  standby)
    running || { echo "the test server is not running" >&2; exit 1; }
    if standby_running; then exit 0; fi
    rm -rf "$dir/standby"
    # A replication slot keeps the primary's WAL until the standby has it: without one, a
    # standby that falls behind while the suite creates its databases finds the segments it
    # needs recycled and never catches up. A slot left by an earlier standby goes first.
    as_owner "$BIN/psql" -h "$dir" -p "$(cat "$dir/port")" -U postgres -d postgres -q \
      -v ON_ERROR_STOP=1 >/dev/null <<'SQL'
SELECT pg_drop_replication_slot(slot_name) FROM pg_replication_slots
 WHERE slot_name = 'rpqlx_standby';
SQL
    # -R writes the standby's connection (and slot) to the primary; -X stream copies the WAL as
    # it goes; -C -S makes the slot.
    # -w: a missing password fails at once instead of waiting for a terminal.
    write_pgpass
    as_owner env PGPASSFILE="$dir/pgpass" "$BIN/pg_basebackup" -w -h 127.0.0.1 \
      -p "$(cat "$dir/port")" -U xqv -D "$dir/standby" -R -X stream -C -S rpqlx_standby \
      --no-sync >"$dir/basebackup.log" 2>&1 || { cat "$dir/basebackup.log" >&2; exit 1; }
    sport=$(( $(cat "$dir/port") + 1 ))
    while ! port_free "$sport"; do sport=$((sport + 1)); done
    echo "$sport" > "$dir/standby-port"
    as_owner "$BIN/pg_ctl" -D "$dir/standby" -l "$dir/standby.log" -w -t 30 \
      -o "-p $sport -k $dir -c hot_standby=on" start >/dev/null \
      || { tail -20 "$dir/standby.log" >&2; exit 1; }
    ;;
  standby-env)
    standby_running || { echo "the standby is not running" >&2; exit 1; }
    printf 'host=127.0.0.1 port=%s user=xqv password=%s\n' "$(cat "$dir/standby-port")" \
      "$(cat "$dir/password")"
    ;;
  stop)
    if standby_running; then
      as_owner "$BIN/pg_ctl" -D "$dir/standby" -m immediate -w stop >/dev/null
    fi
    if running; then as_owner "$BIN/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null; fi
    rm -rf "$dir"
    ;;
  status)
    running
    ;;
  *)
    echo "usage: $0 start|env|stop|status" >&2
    exit 2
    ;;
esac
