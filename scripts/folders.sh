# Sourced by scripts/test and scripts/demo, once the packages are installed (the firebird user
# must exist): gives the build folder $build its real path, creating it, and sets fb_dir to the
# private server's folder, $build/fbserver.
#
# The server is handed real paths only: one whose folder is reached through a symbolic link
# refuses every WIN1252 connection. It runs as the firebird user, which must reach its folder; a
# build folder below a private folder (such as /root) gets its server folder under /var/tmp.
resolve_folders() {
    mkdir -p "$build"
    build=$(cd "$build" && pwd -P)
    fb_dir=$build/fbserver
    if ! setpriv --reuid=firebird --regid=firebird --init-groups test -x "$build" 2>/dev/null; then
        fb_dir=/var/tmp/qev-fbserver-$(printf "%s" "$build" | md5sum | cut -c1-12)
    fi
}
