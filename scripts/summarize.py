#!/usr/bin/env python3
"""Prints one closing line from the GoogleTest XML reports of a test run."""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

results = Path(sys.argv[1])
parts, failed_names, total_failed = [], [], 0
for suite_dir in sorted(p for p in results.iterdir() if p.is_dir()):
    passed = failed = skipped = 0
    for report in sorted(suite_dir.glob("*.xml")):
        try:
            root = ET.parse(report).getroot()
        except ET.ParseError:
            failed += 1
            failed_names.append(f"{suite_dir.name}:{report.stem} (unreadable report)")
            continue
        for case in root.iter("testcase"):
            if case.find("failure") is not None:
                failed += 1
                failed_names.append(f"{suite_dir.name}:{case.get('classname')}.{case.get('name')}")
            elif case.get("result") == "skipped" or case.find("skipped") is not None:
                skipped += 1
            else:
                passed += 1
    total_failed += failed
    extra = f", {skipped} skipped" if skipped else ""
    parts.append(f"{suite_dir.name} {passed} passed, {failed} failed{extra}")

missing = [a for a in sys.argv[2:] if not (results / a).is_dir() or not any((results / a).glob("*.xml"))]
for name in missing:
    parts.append(f"{name} did not report")
verdict = "ALL PASSED" if total_failed == 0 and not missing else "FAILED"
if failed_names:
    print("failed: " + ", ".join(failed_names[:20]))
print(f"quorrel tests: {verdict}: " + "; ".join(parts))
sys.exit(0 if verdict == "ALL PASSED" else 1)
