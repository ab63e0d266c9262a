#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: `pgserver.sh start STATE` makes a cluster in a new
# temporary folder, starts it on a Unix socket only (no TCP port), and writes the socket folder to
# STATE/socket; `pgserver.sh stop STATE` stops it and removes the folder. When the server cannot
# start, STATE/failure says why and the script fails, so the PostgreSQL tests fail with that reason.
# As root, the server runs as the package's `postgres` user (PostgreSQL refuses to run as root);
# the superuser role is named after the user running the tests, who connects without a password
# over the socket of the private folder.
set -uo pipefail

action=${1:-}
state=${2:-}
if [ -z "$action" ] || [ -z "$state" ]; then
    echo "use: pgserver.sh start|stop STATE_DIR" >&2
    exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
me=$(id -un)

as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

fail() {
    echo "$1" >"$state/failure"
    echo "PostgreSQL test server: $1" >&2
    exit 1
}

case "$action" in
start)
    mkdir -p "$state"
    rm -f "$state/socket" "$state/failure"
    [ -n "$bindir" ] && [ -x "$bindir/initdb" ] ||
        fail "initdb not found under /usr/lib/postgresql (install the Debian postgresql package)"
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
        fail "running as root, but there is no postgres user to run the server as"
    fi
    folder=$(mktemp -d /tmp/velstrom-pg.XXXXXX) || fail "cannot make a temporary folder"
    echo "$folder" >"$state/folder"
    [ "$(id -u)" -eq 0 ] && chown postgres "$folder"
    as_server "$bindir/initdb" -D "$folder/data" -U "$me" --auth=trust --no-sync --encoding=UTF8 \
        --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 ||
        fail "initdb failed: $(tail -n 5 "$folder/initdb.log" | tr '\n' ' ')"
    # Durability is the server's business, not the tests': fsync off keeps the runs quick.
    as_server "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
        -o "-k $folder -c listen_addresses= -c fsync=off -c synchronous_commit=off \
-c full_page_writes=off -c max_connections=200" start >/dev/null 2>&1 ||
        fail "pg_ctl could not start the server: $(tail -n 5 "$folder/server.log" 2>/dev/null | tr '\n' ' ')"
    echo "$folder" >"$state/socket"
    echo "PostgreSQL test server on $folder"
    ;;
stop)
    folder=$(cat "$state/folder" 2>/dev/null) || exit 0
    if [ -d "$folder/data" ]; then
        as_server "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1
    fi
    # The tests drop their own databases; the models they copied from and whatever a test that
    # crashed left are deleted with the folder, in the background, so that the run does not wait.
    gone="$folder.gone"
    if mv "$folder" "$gone" 2>/dev/null; then
        setsid rm -rf "$gone" </dev/null >/dev/null 2>&1 &
    else
        rm -rf "$folder"
    fi
    rm -f "$state/folder" "$state/socket"
    ;;
*)
    echo "use: pgserver.sh start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
