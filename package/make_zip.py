#!/usr/bin/env python3
"""Writes the download's zip: the given files, in the given order, under their own names.

    make_zip.py OUTPUT YYYY-MM-DD FILE...

The same files give the same bytes: every entry carries the date given (midnight, the zip's
local time), the mode of an ordinary file and no extra fields (no Unix times or owners).

Names that are not ASCII (使い方.txt) are stored in UTF-8 with the UTF-8 flag, general purpose
bit 11, which Windows's own Explorer unzip and 7-Zip read; without it Explorer on a Japanese
Windows reads the name in code page 932 and shows garbage. Info-ZIP's zip 3.0 never sets that
flag, hence this script. The entries say they were made on Unix: for entries made on FAT,
Info-ZIP's unzip 6.0 converts the name from the OEM code page even when the flag is set.
"""
import os
import sys
import zipfile

MADE_ON_UNIX = 3  # "version made by": the upper half of the attributes is a Unix mode
ORDINARY_FILE = 0o100644 << 16


def main(output, date, files):
    year, month, day = (int(part) for part in date.split("-"))
    with zipfile.ZipFile(output, "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(os.path.basename(path), date_time=(year, month, day, 0, 0, 0))
            entry.create_system = MADE_ON_UNIX
            entry.external_attr = ORDINARY_FILE
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: make_zip.py OUTPUT YYYY-MM-DD FILE...")
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
