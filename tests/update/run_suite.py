#!/usr/bin/env python3
"""Runs the install and update tests: makes the setups and signatures they need, serves them
on the build's loopback feed port, and runs the test program under Wine.

    run_suite.py BUILD_DIR TEST_EXE [--pages-only | GTEST_ARGUMENTS...]

--pages-only runs only the tests of the setup's pages, in every locale of QUORREL_PAGE_LOCALES
(default: one for each of the setup's languages); QUORREL_TEST_SCREENSHOTS, passed through,
names a folder for pictures of every page.

The setups hold quorrel_loopback.exe (the program built with the loopback feed and the tests'
throwaway key) at versions around the project's; scripts/package and scripts/release make and
sign them exactly as a release is made. Stand-ins are signed like releases too: a setup that
fails, two that take longer than the test build's updater waits for a setup, and a file that
is no program.
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
build = Path(sys.argv[1]).resolve()
test_exe = Path(sys.argv[2]).resolve()


def cache_value(name):
    for line in (build / "CMakeCache.txt").read_text().splitlines():
        if line.startswith(name + ":"):
            return line.split("=", 1)[1]
    raise SystemExit(f"run_suite: {name} is not in {build}/CMakeCache.txt")


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def run(*command):
    # scripts/package finds the icon through QUORREL_BUILD.
    subprocess.run([str(c) for c in command], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, QUORREL_BUILD=str(build.parent)))


version = [int(p) for p in cache_value("CMAKE_PROJECT_VERSION").split(".")]
port = int(cache_value("QUORREL_TEST_FEED_PORT"))
key = build / "update-test" / "release-test-key.pem"
loopback_exe = build / "src" / "quorrel_loopback.exe"

major, minor, patch = version
versions = {
    "base": f"{major}.{minor}.{patch}",
    "newer": f"{major}.{minor + 1}.0",
    "broken": f"{major}.{minor + 2}.0",
    "newest": f"{major}.{minor + 3}.0",
    "older": f"{major}.{minor}.{patch - 1}" if patch else
             f"{major}.{minor - 1}.0" if minor else f"{major - 1}.0.0",
}

served = Path(tempfile.mkdtemp(prefix="quorrel-feed-"))
files = served / "files"
files.mkdir()
release = ROOT / "scripts" / "release"
for name in ("base", "newer", "newest"):
    run(ROOT / "scripts" / "package", "--exe", loopback_exe, "--version", versions[name],
        "--out", files / f"{name}.exe")
run("makensis", "-V2", f"-DQUORREL_OUTPUT={files / 'broken.exe'}",
    ROOT / "tests" / "update" / "failing_setup.nsi")
# The test build waits 15 s for a setup (src/CMakeLists.txt); this one takes 20. The slower one
# outlasts what an uninstaller waited for before it was made to wait for a setup (30 s), and
# not what it waits for now (60 s).
run("makensis", "-V2", f"-DQUORREL_OUTPUT={files / 'slow.exe'}", "-DQUORREL_SLOW_SETUP_MS=20000",
    ROOT / "tests" / "update" / "slow_setup.nsi")
run("makensis", "-V2", f"-DQUORREL_OUTPUT={files / 'slower.exe'}",
    "-DQUORREL_SLOW_SETUP_MS=40000", ROOT / "tests" / "update" / "slow_setup.nsi")
# Signed like a release, but no program: the system refuses to start it.
(files / "not-a-program.exe").write_bytes(b"MZ this is not a program\r\n")
# The setup script's names of the update framework's objects, for the tests to compare.
object_names_exe = served / "object-names.exe"
run("makensis", "-V2", f"-DQUORREL_OUTPUT={object_names_exe}",
    ROOT / "tests" / "update" / "object_names.nsi")
other_key = served / "other-key.pem"
run("openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", other_key)
signatures = {
    "newer.sig": (key, "newer", "newer.exe"),
    "broken.sig": (key, "broken", "broken.exe"),
    "newest.sig": (key, "newest", "newest.exe"),
    "slow.sig": (key, "broken", "slow.exe"),
    "slower.sig": (key, "broken", "slower.exe"),
    "not-a-program.sig": (key, "broken", "not-a-program.exe"),
    "base.sig": (key, "base", "base.exe"),
    "older.sig": (key, "older", "base.exe"),
    "newer-other-key.sig": (other_key, "newer", "newer.exe"),
    "newer-as-broken.sig": (key, "broken", "newer.exe"),
}
for out, (signer, name, setup) in signatures.items():
    run(release, "sign", "--key", signer, "--version", versions[name], files / setup, files / out)

# The locales the setup's pages are tested in: a Wine process takes its UI language from the locale
# it is started in, and a program it starts inherits that. The system may have none but C
# generated, so they are made here.
# One for each of the fourteen languages, and Hong Kong's, which has a language ID of its own.
page_locales = tuple(os.environ.get("QUORREL_PAGE_LOCALES", "").split()) or (
    "en_US", "de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "nl_NL", "pl_PL", "tr_TR", "ru_RU",
    "ja_JP", "ko_KR", "zh_CN", "zh_TW", "zh_HK")
locales = Path(tempfile.mkdtemp(prefix="quorrel-locales-"))
for name in page_locales:
    subprocess.run(["localedef", "-i", name, "-f", "UTF-8", str(locales / f"{name}.UTF-8")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# A disk of its own for the test of a setup that finds the disk full: a small tmpfs, where one
# can be mounted (as root); without it, that test is skipped.
small_disk = Path(tempfile.mkdtemp(prefix="quorrel-small-disk-"))
try:
    small_disk_mounted = subprocess.run(
        ["mount", "-t", "tmpfs", "-o", "size=32m", "tmpfs", str(small_disk)],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
except OSError:
    small_disk_mounted = False

server = subprocess.Popen([sys.executable, ROOT / "tests" / "update" / "feed_server.py",
                           served, str(port)], stdout=subprocess.PIPE, text=True)
try:
    if server.stdout.readline().strip() != "ready":
        raise SystemExit(f"run_suite: the feed server could not listen on 127.0.0.1:{port}")
    test_env = dict(os.environ,
                    QUORREL_TEST_SERVED=windows_path(served),
                    QUORREL_TEST_SERVER=f"http://127.0.0.1:{port}",
                    QUORREL_TEST_LOOPBACK_EXE=windows_path(loopback_exe),
                    QUORREL_TEST_OBJECT_NAMES_EXE=windows_path(object_names_exe),
                    **{f"QUORREL_TEST_VERSION_{k.upper()}": v for k, v in versions.items()})
    if small_disk_mounted:
        test_env["QUORREL_TEST_SMALL_DISK"] = windows_path(small_disk)
    def run_tests(arguments, env):
        return subprocess.run([ROOT / "scripts" / "wine-run", test_exe, *arguments],
                              env=env).returncode

    pages_only = sys.argv[3:] == ["--pages-only"]
    if sys.argv[3:] and not pages_only:
        status = run_tests(sys.argv[3:], test_env)
    else:
        status = 0 if pages_only else run_tests(["--gtest_filter=-SetupPages.*"], test_env)
        for name in page_locales:
            locale = f"{name}.UTF-8"
            status = run_tests(["--gtest_filter=SetupPages.*"],
                               dict(test_env, LOCPATH=str(locales), LANG=locale,
                                    LC_ALL=locale)) or status
finally:
    server.terminate()
    server.wait()
    shutil.rmtree(served, ignore_errors=True)
    shutil.rmtree(locales, ignore_errors=True)
    if small_disk_mounted:
        subprocess.run(["umount", "--lazy", str(small_disk)], stderr=subprocess.DEVNULL)
    shutil.rmtree(small_disk, ignore_errors=True)
sys.exit(status)
