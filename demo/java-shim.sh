#!/bin/sh
# Installed into the demo's Wine prefix as javaw.exe and java.exe: Wine starts host programs
# from CreateProcessA, so this hands the Java launcher's arguments to the host JVM, turning the
# Windows paths in them (the JAR, the classpath) into host paths. What the program prints goes
# to the file named by MARBLOOM_DEMO_OUTPUT, or to standard output.
to_host() {
  case "$1" in
    # Resolved through dosdevices/c: to the real folder: a colon would split a Java classpath.
    [A-Za-z]:\\*|[A-Za-z]:/*) readlink -m "$(winepath -u "$1" 2>/dev/null)" || printf '%s' "$1" ;;
    *) printf '%s' "$1" ;;
  esac
}
classpath_to_host() {
  out=""
  rest="$1"
  while [ -n "$rest" ]; do
    entry=${rest%%;*}
    if [ "$entry" = "$rest" ]; then rest=""; else rest=${rest#*;}; fi
    [ -n "$entry" ] && out="${out:+$out:}$(to_host "$entry")"
  done
  printf '%s' "$out"
}
n=$#
i=0
expect_classpath=0
while [ $i -lt $n ]; do
  arg=$1; shift; i=$((i + 1))
  if [ $expect_classpath = 1 ]; then
    arg=$(classpath_to_host "$arg"); expect_classpath=0
  else
    case "$arg" in
      -cp|-classpath) expect_classpath=1 ;;
      *) arg=$(to_host "$arg") ;;
    esac
  fi
  set -- "$@" "$arg"
done
if [ -n "${MARBLOOM_DEMO_OUTPUT:-}" ]; then
  exec java "$@" >>"$(to_host "$MARBLOOM_DEMO_OUTPUT")" 2>&1
fi
exec java "$@"
