#!/usr/bin/python3
"""The release's finishing steps, on the Windows build's quorrel.exe: Authenticode signatures on
quorrel.exe, the uninstaller and the setup, the release signature over the final setup, and the
winget and Scoop manifests against their published schemas.

    release_test.py REPORT_FOLDER     (writes a GoogleTest-style report there)

Run by Debian's Python, with the python3-yaml and python3-jsonschema that scripts/setup
installs. Needs the Windows build (scripts/build) and the Wine prefix; the signed setup is installed
silently into a scratch folder under Wine, which is how its uninstaller is reached.
"""
import hashlib
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path
from xml.sax.saxutils import quoteattr

import jsonschema
import yaml

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("QUORREL_BUILD", ROOT / "build"))
# Beside the repository; a worktree of it elsewhere finds the machine's copy.
SCHEMAS = next((p for p in (ROOT.parent / "shared" / "schemas", Path("/work/shared/schemas"))
                if p.is_dir()), ROOT.parent / "shared" / "schemas")
VERSION = "1.2.3"
BASE_URL = "https://downloads.example/quorrel/v1.2.3/"
HOMEPAGE = "https://quorrel.example"
SETUP_URL = "https://downloads.example/quorrel/v1.2.3/quorrel-setup-1.2.3.exe"
NO_CERTIFICATE_LINE = ("release: no code-signing certificate (--codesign-cert): quorrel.exe, "
                       "the uninstaller and the setup are not Authenticode-signed")


def run(*command, **kwargs):
    return subprocess.run([str(c) for c in command], check=True, capture_output=True, text=True,
                          **kwargs)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def sha256_of(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


def make_root(folder):
    root = folder / "root.pem"
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
        "-subj", "/CN=Quorrel Throwaway Root", "-keyout", root.with_suffix(".key"), "-out", root,
        "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return root


def issue(folder, root, name, usage):
    """A certificate for NAME issued by the throwaway root: (cert, key)."""
    cert, key, request = folder / f"{name}.pem", folder / f"{name}.key", folder / f"{name}.csr"
    run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", f"/CN=Quorrel Test {name}",
        "-keyout", key, "-out", request)
    extensions = folder / f"{name}.ext"
    extensions.write_text("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                          f"extendedKeyUsage={usage}\n")
    run("openssl", "x509", "-req", "-in", request, "-CA", root, "-CAkey", root.with_suffix(".key"),
        "-CAcreateserial", "-days", "2", "-extfile", extensions, "-out", cert)
    return cert, key


def start_time_stamping_authority(folder, root):
    """An RFC 3161 time-stamping server on a loopback port, answered by openssl ts; its URL."""
    cert, key = issue(folder, root, "Time Stamps", "critical,timeStamping")
    config = folder / "tsa.cnf"
    config.write_text(f"""[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = {folder / "tsa.serial"}
crypto_device = builtin
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
""")
    (folder / "tsa.serial").write_text("01\n")
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            with lock:
                query, reply = folder / "tsa.query", folder / "tsa.reply"
                query.write_bytes(self.rfile.read(int(self.headers["Content-Length"])))
                subprocess.run(["openssl", "ts", "-reply", "-config", str(config),
                                "-queryfile", str(query), "-inkey", str(key), "-signer", str(cert),
                                "-chain", str(root), "-out", str(reply)],
                               check=True, capture_output=True)
                body = reply.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def authenticode_check(path, root):
    """(signed by the test publisher and valid, time-stamped by the test authority)"""
    result = subprocess.run(["osslsigncode", "verify", "-in", str(path), "-CAfile", str(root),
                             "-TSA-CAfile", str(root)], capture_output=True, text=True)
    return (result.returncode == 0 and "Quorrel Test Publisher" in result.stdout,
            "Timestamp Server Signature verification: ok" in result.stdout)


def assemble(key, out, *codesign):
    return run(ROOT / "scripts" / "release", "assemble", "--key", key,
               "--exe", BUILD / "win" / "src" / "quorrel.exe", "--version", VERSION,
               "--base-url", BASE_URL, "--homepage", HOMEPAGE, "--out", out, *codesign).stdout


def release_signature_verifies(setup, signature, public_key):
    statement = ("quorrel release statement 1\nprogram Quorrel\nversion %s\nsetup-sha256 %s\n"
                 % (VERSION, sha256_of(setup)))
    result = subprocess.run(["openssl", "dgst", "-sha256", "-verify", str(public_key),
                             "-signature", str(signature)],
                            input=statement.encode(), capture_output=True)
    return result.returncode == 0


def schema(name):
    return json.loads((SCHEMAS / name).read_text(encoding="utf-8"))


def schema_errors(document, schema_file):
    validator = jsonschema.Draft7Validator(schema(schema_file),
                                           format_checker=jsonschema.FormatChecker())
    return [f"{'/'.join(map(str, e.path))}: {e.message}" for e in validator.iter_errors(document)]


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Class clean-ups run even when this set-up fails half-way.
        cls.work = Path(tempfile.mkdtemp(prefix="quorrel-release-test-"))
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        cls.root = make_root(cls.work)
        cert, plain_key = issue(cls.work, cls.root, "Publisher", "codeSigning")
        # A signing key is kept encrypted; its passphrase comes from a file.
        passphrase, codesign_key = cls.work / "passphrase", cls.work / "Publisher.encrypted.key"
        passphrase.write_text("correct horse battery staple\n")
        run("openssl", "pkey", "-in", plain_key, "-aes256", "-passout", f"file:{passphrase}",
            "-out", codesign_key)
        authority, timestamp_url = start_time_stamping_authority(cls.work, cls.root)
        cls.addClassCleanup(authority.shutdown)
        cls.release_key = cls.work / "release.pem"
        cls.public_key = cls.work / "release.pub.pem"
        run("openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout",
            "-out", cls.release_key)
        run("openssl", "pkey", "-in", cls.release_key, "-pubout", "-out", cls.public_key)

        cls.signed = cls.work / "signed"
        cls.signed_output = assemble(cls.release_key, cls.signed, "--codesign-cert", cert,
                                     "--codesign-key", codesign_key,
                                     "--codesign-pass-file", passphrase,
                                     "--timestamp-url", timestamp_url)
        cls.setup = cls.signed / f"quorrel-setup-{VERSION}.exe"

        # The installed files are the ones to check: what the setup really writes.
        cls.installed = cls.work / "installed" / "Quorrel"
        cls.addClassCleanup(cls.uninstall)
        subprocess.run([ROOT / "scripts" / "wine-run", cls.setup, "/S",
                        f"/D={windows_path(cls.installed)}"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @classmethod
    def uninstall(cls):
        # Leaves the prefix without the test's uninstall entry and shortcut.
        uninstaller = cls.installed / "uninstall.exe"
        if uninstaller.exists():
            subprocess.run([ROOT / "scripts" / "wine-run", uninstaller, "/S",
                            f"_?={windows_path(cls.installed)}"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def test_every_executable_carries_a_valid_authenticode_signature(self):
        for path in (self.setup, self.installed / "quorrel.exe", self.installed / "uninstall.exe"):
            with self.subTest(file=path.name):
                self.assertTrue(path.is_file(), f"{path} was not written")
                self.assertEqual(authenticode_check(path, self.root), (True, True),
                                 f"{path.name}: (validly signed, time-stamped)")

    def test_release_signature_covers_the_signed_setup(self):
        self.assertTrue(release_signature_verifies(self.setup, f"{self.setup}.sig",
                                                   self.public_key))
        # What the manifests and the feed promise is the same final file.
        self.assertIn(f'"size": {self.setup.stat().st_size}', self.signed_output)
        installer = yaml.safe_load(next(self.signed.glob("winget/**/*.installer.yaml"))
                                   .read_text(encoding="utf-8"))
        self.assertEqual(installer["Installers"][0]["InstallerSha256"].lower(),
                         sha256_of(self.setup))
        scoop = json.loads((self.signed / "scoop" / "quorrel.json").read_text(encoding="utf-8"))
        self.assertEqual(scoop["architecture"]["64bit"]["hash"], sha256_of(self.setup))
        self.assertNotIn(NO_CERTIFICATE_LINE, self.signed_output)

    def test_without_a_certificate_the_release_is_unsigned_and_says_so(self):
        plain = self.work / "plain"
        output = assemble(self.release_key, plain)
        setup = plain / f"quorrel-setup-{VERSION}.exe"
        self.assertIn(NO_CERTIFICATE_LINE, output.splitlines())
        self.assertEqual(authenticode_check(setup, self.root), (False, False))
        self.assertTrue(release_signature_verifies(setup, f"{setup}.sig", self.public_key))

    def test_winget_manifest_set_matches_its_schemas(self):
        folder = self.signed / "winget" / "manifests" / "q" / "Quorrel" / "Quorrel" / VERSION
        manifests = {}
        for path in sorted(folder.glob("*.yaml")):
            manifest = yaml.safe_load(path.read_text(encoding="utf-8"))
            kind = manifest.get("ManifestType")
            with self.subTest(file=path.name):
                self.assertEqual(schema_errors(manifest, f"winget-manifest.{kind}.1.10.0.json"),
                                 [])
                self.assertEqual((manifest["PackageIdentifier"], manifest["PackageVersion"]),
                                 ("Quorrel.Quorrel", VERSION))
            manifests[kind] = manifest
        self.assertEqual(sorted(manifests), ["defaultLocale", "installer", "version"])
        self.assertEqual(manifests["version"]["DefaultLocale"],
                         manifests["defaultLocale"]["PackageLocale"])
        installer = manifests["installer"]
        self.assertEqual((installer["InstallerType"], installer["Scope"]), ("nullsoft", "user"))
        self.assertEqual(installer["InstallerSwitches"]["Silent"], "/S")
        self.assertEqual(installer["Installers"][0]["InstallerUrl"], SETUP_URL)
        locale = manifests["defaultLocale"]
        self.assertEqual(locale["License"], "MIT")
        self.assertEqual(locale["LicenseUrl"], f"{HOMEPAGE}/blob/v{VERSION}/LICENSE")

    def test_scoop_manifest_matches_its_schema(self):
        manifest = json.loads((self.signed / "scoop" / "quorrel.json").read_text(encoding="utf-8"))
        self.assertEqual(schema_errors(manifest, "scoop-manifest.schema.json"), [])
        self.assertEqual(manifest["version"], VERSION)
        self.assertEqual(manifest["architecture"]["64bit"]["url"].split("#")[0], SETUP_URL)
        self.assertEqual(manifest["license"],
                         {"identifier": "MIT", "url": f"{HOMEPAGE}/blob/v{VERSION}/LICENSE"})

    def test_scoop_unpacks_the_signed_program_without_an_installation_record(self):
        # What Scoop does with a "#/dl.7z" address: the download, renamed, opened by 7-Zip.
        unpacked = self.work / "unpacked"
        archive = self.work / "dl.7z"
        shutil.copy(self.setup, archive)
        run("7zz", "x", "-y", f"-o{unpacked}", archive)
        # The manifest's first step moves the program from the setup's plug-ins folder.
        manifest = json.loads((self.signed / "scoop" / "quorrel.json").read_text(encoding="utf-8"))
        self.assertEqual(manifest["pre_install"][0],
                         'Move-Item -Force "$dir\\$PLUGINSDIR\\quorrel.exe" "$dir\\quorrel.exe"')
        program = unpacked / "$PLUGINSDIR" / "quorrel.exe"
        self.assertEqual(program.read_bytes(), (self.installed / "quorrel.exe").read_bytes())
        self.assertFalse((unpacked / "installation.json").exists())


class GoogleTestReport(unittest.TextTestResult):
    """Collects outcomes by test for the report that scripts/summarize.py reads."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.outcomes = {}

    def _name(self, test):
        return test.id().rsplit(".", 1)[-1]

    def addSuccess(self, test):
        super().addSuccess(test)
        self.outcomes.setdefault(self._name(test), None)

    def _fail(self, test, err):
        self.outcomes[self._name(test)] = self._exc_info_to_string(err, test)

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._fail(test, err)

    def addError(self, test, err):
        super().addError(test, err)
        self._fail(test, err)

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self._fail(test, err)
        else:
            self.outcomes.setdefault(self._name(test), None)


def main():
    report_dir = Path(sys.argv[1])
    report_dir.mkdir(parents=True, exist_ok=True)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(Release)
    names = [t.id().rsplit(".", 1)[-1] for t in suite]
    result = unittest.TextTestRunner(resultclass=GoogleTestReport, verbosity=2).run(suite)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<testsuites><testsuite name="Release">']
    for name in names:
        # A test that never ran (the common set-up failed) counts as failed, with that failure.
        why = result.outcomes[name] if name in result.outcomes else \
            "did not run: " + "; ".join(text for _, text in result.errors)
        lines.append(f'<testcase classname="Release" name="{name}">')
        if why:
            lines.append(f"<failure message={quoteattr(why)}/>")
        lines.append("</testcase>")
    lines.append("</testsuite></testsuites>")
    (report_dir / "release.xml").write_text("\n".join(lines) + "\n", encoding="utf-8")
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
