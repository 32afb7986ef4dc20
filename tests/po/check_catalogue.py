"""Checks the program's catalogue in po/ and the desktop files made from it.

    check_catalogue.py --source DIR [--desktop FILE --metainfo FILE]

- every language of LINGUAS has a PO file and every PO file is listed;
- msgfmt --check passes on each (header, format strings, plural forms);
- each language translates every text of the template, none fuzzy, none
  left over from texts that are gone;
- the template holds what the sources, the desktop entry and the metainfo
  give now (scripts/extract-po.sh), so that no new text goes untranslated;
- the merged desktop entry and metainfo carry every language and still
  pass desktop-file-validate and appstreamcli validate.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import unittest

import polib

SOURCE = None
DESKTOP = None
METAINFO = None


def languages():
    with open(os.path.join(SOURCE, "po", "LINGUAS"), encoding="utf-8") as f:
        return [word for line in f if not line.startswith("#") for word in line.split()]


def texts(catalogue):
    return {(e.msgctxt, e.msgid) for e in catalogue if not e.obsolete}


class CatalogueTest(unittest.TestCase):
    def po(self, language):
        return os.path.join(SOURCE, "po", language + ".po")

    def test_linguas_lists_every_po_file(self):
        files = {name[:-3] for name in os.listdir(os.path.join(SOURCE, "po"))
                 if name.endswith(".po")}
        self.assertEqual(sorted(files), sorted(languages()))

    def test_msgfmt_check_passes(self):
        for language in languages():
            with self.subTest(language):
                result = subprocess.run(
                    ["msgfmt", "--check", "--output-file=/dev/null", self.po(language)],
                    capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_language_translates_every_text_of_the_template(self):
        template = polib.pofile(os.path.join(SOURCE, "po", "huebrook.pot"))
        for language in languages():
            with self.subTest(language):
                catalogue = polib.pofile(self.po(language))
                self.assertEqual(catalogue.metadata.get("Language"), language)
                self.assertEqual(texts(catalogue), texts(template))
                self.assertEqual([e.msgid for e in catalogue.untranslated_entries()], [])
                self.assertEqual([e.msgid for e in catalogue.fuzzy_entries()], [])
                self.assertEqual([e.msgid for e in catalogue.obsolete_entries()], [])
                for entry in catalogue:
                    # A keyword list stays a list, ended as the desktop
                    # entry's own.
                    if entry.msgid.endswith(";"):
                        self.assertTrue(entry.msgstr.endswith(";"), entry.msgstr)

    def test_the_template_holds_what_the_sources_give(self):
        with tempfile.TemporaryDirectory() as folder:
            fresh = os.path.join(folder, "huebrook.pot")
            subprocess.run(["bash", os.path.join(SOURCE, "scripts", "extract-po.sh"), fresh],
                           check=True)
            extracted = polib.pofile(fresh)
        template = polib.pofile(os.path.join(SOURCE, "po", "huebrook.pot"))
        self.assertEqual(texts(template), texts(extracted),
                         "po/huebrook.pot is out of date: run scripts/update-po.sh")
        for entry in extracted:
            kept = template.find(entry.msgid, msgctxt=entry.msgctxt)
            self.assertEqual(sorted(kept.occurrences), sorted(entry.occurrences), entry.msgid)

    def test_the_desktop_files_carry_every_language_and_validate(self):
        if DESKTOP is None:
            self.skipTest("no desktop files given (the Windows build makes none)")
        with open(DESKTOP, encoding="utf-8") as f:
            entry = f.read()
        with open(METAINFO, encoding="utf-8") as f:
            metainfo = f.read()
        for language in languages():
            with self.subTest(language):
                for key in ("GenericName", "Comment", "Keywords"):
                    self.assertIn("\n%s[%s]=" % (key, language), entry)
                self.assertNotIn("\nName[%s]=" % language, entry)
                self.assertIn('<summary xml:lang="%s">' % language, metainfo)
                self.assertIn('<p xml:lang="%s">' % language, metainfo)
        self.assertIn("\nName=Huebrook\n", entry)
        subprocess.run(["desktop-file-validate", DESKTOP], check=True)
        subprocess.run(["appstreamcli", "validate", "--no-net", METAINFO], check=True,
                       stdout=subprocess.DEVNULL)


def main():
    global SOURCE, DESKTOP, METAINFO
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--desktop")
    parser.add_argument("--metainfo")
    options, rest = parser.parse_known_args()
    SOURCE, DESKTOP, METAINFO = options.source, options.desktop, options.metainfo
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
