#!/usr/bin/env bash
# Runs COMMAND with a private PostgreSQL server holding the demo database, and stops the server
# again however COMMAND ends:
#
#   scripts/with-postgres.sh BUILD_DIR COMMAND [ARGS...]
#
# The cluster lives in a new temporary folder, is owned by an ordinary user (the caller, or the
# `postgres` system user when run as root: the server refuses root) and listens on a free
# loopback port only. The demo data comes from BUILD_DIR/examples/kalvento-make-demo-db, loaded
# through the sqlite3 tool into the demo schema. COMMAND sees
#   KLV_PG_HOST, KLV_PG_PORT, KLV_PG_USER, KLV_PG_DATABASE  where to connect
#   KALVENTO_DB_PASSWORD                                     the user's password
#   KLV_PG_DEMO_SQLITE                                       the SQLite file with the same data
# When the server cannot be started, COMMAND runs without them (the tests that need the server
# then skip) and the reason is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: scripts/with-postgres.sh BUILD_DIR COMMAND [ARGS...]" >&2; exit 2; }
build=$1; shift

note() { echo "with-postgres: $*" >&2; }

bindir=""
if command -v pg_config >/dev/null; then bindir=$(pg_config --bindir); fi
[ -x "$bindir/initdb" ] || bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)

start_server() {
  [ -x "$bindir/initdb" ] && [ -x "$bindir/pg_ctl" ] || { note "no PostgreSQL server programs found"; return 1; }
  command -v sqlite3 >/dev/null || { note "no sqlite3 tool to read the demo data"; return 1; }
  local maker=$build/examples/kalvento-make-demo-db
  [ -x "$maker" ] || { note "no $maker (build first)"; return 1; }

  run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || { note "running as root and there is no postgres user"; return 1; }
    run_as=(runuser -u postgres --)
  fi
  pgdir=$(mktemp -d /tmp/klv-pg-XXXXXX)
  chmod 755 "$pgdir"
  [ ${#run_as[@]} -eq 0 ] || chown postgres "$pgdir"

  KLV_PG_USER=klv
  KLV_PG_DATABASE=demo
  KLV_PG_HOST=127.0.0.1
  KALVENTO_DB_PASSWORD=${KALVENTO_DB_PASSWORD:-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')}
  KLV_PG_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  KLV_PG_DEMO_SQLITE=$pgdir/demo.db

  local pwfile=$pgdir/pw
  printf '%s\n' "$KALVENTO_DB_PASSWORD" >"$pwfile"
  [ ${#run_as[@]} -eq 0 ] || chown postgres "$pwfile"
  "${run_as[@]}" "$bindir/initdb" -D "$pgdir/data" -U "$KLV_PG_USER" --pwfile="$pwfile" \
    --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C >"$pgdir/initdb.log" 2>&1 \
    || { note "initdb failed: $(tail -3 "$pgdir/initdb.log")"; return 1; }
  rm -f "$pwfile"
  "${run_as[@]}" "$bindir/pg_ctl" -D "$pgdir/data" -l "$pgdir/server.log" -w -t 60 \
    -o "-c listen_addresses=$KLV_PG_HOST -p $KLV_PG_PORT -k $pgdir -c fsync=off" start >/dev/null \
    || { note "the server did not start: $(tail -3 "$pgdir/server.log")"; return 1; }
  started=1

  "$maker" --lines 300 "$KLV_PG_DEMO_SQLITE" >/dev/null
  load_demo || { note "loading the demo data failed"; return 1; }
  export KLV_PG_HOST KLV_PG_PORT KLV_PG_USER KLV_PG_DATABASE KALVENTO_DB_PASSWORD KLV_PG_DEMO_SQLITE
  note "PostgreSQL on $KLV_PG_HOST:$KLV_PG_PORT, database $KLV_PG_DATABASE, user $KLV_PG_USER"
}

psql_local() { "${run_as[@]}" "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$pgdir" -p "$KLV_PG_PORT" -U "$KLV_PG_USER" "$@"; }

# The demo schema in PostgreSQL's dialect (a Boolean default written as such, SQLite's 8-byte
# REAL as DOUBLE PRECISION, a view grouped by the key its other columns depend on, ROUND of a
# double as SQLite has it), then every table's rows through CSV, parents before children.
load_demo() {
  psql_local -d postgres -c "CREATE DATABASE $KLV_PG_DATABASE" || return 1
  psql_local -d "$KLV_PG_DATABASE" -c "CREATE FUNCTION round(double precision, integer) RETURNS double precision
      AS 'SELECT round(\$1::numeric, \$2)::double precision' LANGUAGE sql IMMUTABLE" || return 1
  sed -e 's/BOOLEAN NOT NULL DEFAULT 0/BOOLEAN NOT NULL DEFAULT FALSE/' -e 's/ REAL / DOUBLE PRECISION /' \
      -e 's/^GROUP BY o.order_id;/GROUP BY o.order_id, c.customer_id;/' examples/demo/schema.sql \
    | psql_local -d "$KLV_PG_DATABASE" || return 1
  local table
  for table in categories products customers orders order_lines; do
    sqlite3 -csv -header "$KLV_PG_DEMO_SQLITE" "SELECT * FROM $table" \
      | psql_local -d "$KLV_PG_DATABASE" -c "\\copy $table FROM STDIN WITH (FORMAT csv, HEADER true)" || return 1
  done
}

stop_server() {
  if [ "${started:-0}" = 1 ]; then
    "${run_as[@]}" "$bindir/pg_ctl" -D "$pgdir/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  [ -n "${pgdir:-}" ] && rm -rf "$pgdir"
}
trap stop_server EXIT

if ! start_server; then
  note "continuing without a PostgreSQL server: the tests that need one skip"
  unset KLV_PG_HOST KLV_PG_PORT KLV_PG_USER KLV_PG_DATABASE KLV_PG_DEMO_SQLITE
fi
"$@"
