# What the script tests share; sourced, not run.

# True when something accepts connections on 127.0.0.1:$1.
port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Prints a loopback port that nothing answers on, away from the suite's server; fails when
# fifty tries find none.
free_port() {
    local candidate
    for _ in $(seq 50); do
        candidate=$((20000 + RANDOM % 20000))
        if ! port_answers "$candidate"; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}
