#!/usr/bin/env bash
# The main job, end to end: installs what is missing, builds Marbloom.exe, compiles a sample
# JAR, puts javaw.exe/java.exe into a private Wine prefix (they hand over to the host JVM),
# registers the sample, then opens it with Marbloom, which starts the real Java program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"
trap cleanup EXIT

ensure_packages
build_windows
ensure_prefix

log "Compiling the sample JAR"
demo=$ROOT/build/demo
rm -rf "$demo" && mkdir -p "$demo/classes"
javac -d "$demo/classes" demo/src/com/example/hello/Greeter.java
jar --create --file "$demo/Sample.jar" -C "$demo/classes" .

# Windows folders with blanks, as on a real system: the launcher path is quoted for them.
apps_dir="$WINEPREFIX/drive_c/Marbloom Demo"
java_dir="$WINEPREFIX/drive_c/Program Files/Java/jre/bin"
mkdir -p "$apps_dir" "$java_dir"
cp "$demo/Sample.jar" "$apps_dir/Sample.jar"
cp demo/java-shim.sh "$java_dir/javaw.exe"
cp demo/java-shim.sh "$java_dir/java.exe"
chmod +x "$java_dir/javaw.exe" "$java_dir/java.exe"

log "Registering Sample.jar"
key='HKCU\Software\Ostrivel\Marbloom'
entry="$key\\JarList\\SAMPLE.JAR"
run_wine reg delete "$key" /f >/dev/null 2>&1 || true
add() { run_wine reg add "$1" /v "$2" /d "$3" /f >/dev/null; }
add "$key" PermitJDK12 1
add "$key" JavawPath 'C:\Program Files\Java\jre\bin\javaw.exe'
add "$entry" UseClasspath 0
add "$entry" Classpath ''
add "$entry" UsePackage 1
add "$entry" PackageName com.example.hello
add "$entry" ClassName Greeter
add "$entry" UseOption 1
add "$entry" Option 'from the demo'
add "$entry" UseManifest 0

log "Opening C:\\Marbloom Demo\\Sample.jar with Marbloom"
output=$demo/output.txt
: >"$output"
MARBLOOM_DEMO_OUTPUT=$output run_wine "$BUILD_WINDOWS/Marbloom.exe" 'C:\Marbloom Demo\Sample.jar'
for _ in $(seq 100); do grep -q Hello "$output" && break; sleep 0.1; done
cat "$output"
grep -q 'Hello from Sample.jar' "$output"
log "Done: Marbloom started the registered Java program"
