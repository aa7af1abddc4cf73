#!/usr/bin/env python3
"""Makes the help file Marbloom.chm from the topics in package/help/.

    make_chm.py HELP_FOLDER WORK_FOLDER OUTPUT.chm

Each topic is a file <number>.htm in HELP_FOLDER, named after the help number that F1 asks for
(the program opens "Marbloom.chm::/<number>.htm"): the body of the page in UTF-8, starting with
its <h1> title. This script puts each body into the page around it (the title, the style sheet,
the way back to the first topic), writes the pages, the contents (toc.hhc) and the project file
(Marbloom.hhp) into WORK_FOLDER in code page 932, which HTML Help reads a Japanese help file in,
and compiles them with chmcmd (Debian's fp-utils). A character that code page 932 lacks stops it.

The same topics give the same bytes: chmcmd stamps the time of the build into two fields (the
header's and the #SYSTEM file's), which are set to zero afterwards; nothing else in the file
depends on the time or on the build's folder. There are no [ALIAS] or [MAP] sections: chmcmd
would store the build's absolute paths in them.
"""
import html
import os
import re
import shutil
import struct
import subprocess
import sys

# The contents: the first topic, then the topics of each page of the window in the order of its
# controls. Every topic must be listed here, and nothing else.
CONTENTS = [
    ("1", None),
    ("「アプリケーション登録」のページ", ["31", "13", "32", "33", "34", "35", "36", "37"]),
    ("「環境設定」のページ", ["29", "28", "30", "38", "10"]),
]

PAGE = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">
<html lang="ja"><head><meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">
<title>{title}</title><link rel="stylesheet" type="text/css" href="style.css"></head>
<body>
{body}{back}</body></html>
"""
BACK = '<p class="back"><a href="1.htm">Marbloom のヘルプ（はじめに）へ</a></p>\n'

PROJECT = """[OPTIONS]
Compatibility=1.1 or later
Compiled file=Marbloom.chm
Contents file=toc.hhc
Default Window=main
Default topic=1.htm
Display compile progress=No
Language=0x411 Japanese
Title=Marbloom ヘルプ

[WINDOWS]
main="Marbloom ヘルプ","toc.hhc",,"1.htm","1.htm",,,,,0x2120,220,0x3006,[60,40,800,620],0x0,0x0,,,,,0

[FILES]
{files}
"""


def title_of(body, name):
    match = re.search(r"<h1>(.*?)</h1>", body, re.S)
    if not match:
        sys.exit(f"{name}: a topic starts with its <h1> title")
    return html.unescape(re.sub(r"<[^>]+>", "", match.group(1))).strip()


def sitemap_item(title, local=None):
    item = f'<li><object type="text/sitemap"><param name="Name" value="{html.escape(title)}">'
    if local:
        item += f'<param name="Local" value="{local}">'
    return item + "</object>\n"


def write_cp932(path, text):
    try:
        data = text.replace("\n", "\r\n").encode("cp932")
    except UnicodeEncodeError as error:
        sys.exit(f"{os.path.basename(path)}: {error}")
    with open(path, "wb") as out:
        out.write(data)


def encint(data, at):
    """A number of the directory's variable-length encoding, and where the next field starts."""
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = value << 7 | (byte & 0x7F)
        if byte < 0x80:
            return value, at


def directory(data):
    """The name, section, offset and length of every file in the .chm's directory."""
    if data[:4] != b"ITSF":
        sys.exit("chmcmd wrote no ITSF file")
    directory_offset = struct.unpack_from("<Q", data, 0x48)[0]
    if data[directory_offset:directory_offset + 4] != b"ITSP":
        sys.exit("no ITSP directory")
    header_length, = struct.unpack_from("<I", data, directory_offset + 8)
    chunk_size, = struct.unpack_from("<I", data, directory_offset + 0x10)
    chunks, = struct.unpack_from("<I", data, directory_offset + 0x2C)
    entries = {}
    for chunk in range(chunks):
        start = directory_offset + header_length + chunk * chunk_size
        if data[start:start + 4] != b"PMGL":
            continue
        free, = struct.unpack_from("<I", data, start + 4)
        at, end = start + 0x14, start + chunk_size - free
        while at < end:
            length, at = encint(data, at)
            name = data[at:at + length].decode("utf-8")
            at += length
            section, at = encint(data, at)
            offset, at = encint(data, at)
            size, at = encint(data, at)
            entries[name] = (section, offset, size)
    return entries


def pin_times(path):
    """Sets the two build times chmcmd stamps to zero: the header's, and #SYSTEM's entry 10."""
    with open(path, "rb") as chm:
        data = bytearray(chm.read())
    data[0x10:0x14] = bytes(4)
    section, offset, size = directory(data)["/#SYSTEM"]
    if section != 0:
        sys.exit("#SYSTEM is not stored uncompressed")
    content_offset = struct.unpack_from("<Q", data, 0x58)[0]
    at, end = content_offset + offset + 4, content_offset + offset + size  # after its version
    stamped = False
    while at + 4 <= end:
        code, length = struct.unpack_from("<HH", data, at)
        if code == 10 and length >= 4:
            data[at + 4:at + 8] = bytes(4)
            stamped = True
        at += 4 + length
    if not stamped:
        sys.exit("#SYSTEM holds no time to pin")
    with open(path, "wb") as chm:
        chm.write(data)


def main(help_folder, work, output):
    topics = sorted((name[:-4] for name in os.listdir(help_folder) if re.fullmatch(r"\d+\.htm", name)), key=int)
    listed = [number for number, children in CONTENTS if children is None]
    listed += [child for _, children in CONTENTS if children for child in children]
    if sorted(listed, key=int) != topics:
        sys.exit(f"the contents list {sorted(listed, key=int)}, the help folder has {topics}")

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    titles = {}
    for number in topics:
        with open(os.path.join(help_folder, number + ".htm"), encoding="utf-8") as source:
            body = source.read()
        titles[number] = title_of(body, number + ".htm")
        # A line break between two Japanese characters is no word space: the sources wrap their
        # lines, and a browser may show such a break as a blank.
        body = re.sub(r"(?<=[^\x00-\x7F])\n(?=[^\x00-\x7F])", "", body)
        page = PAGE.format(title=html.escape(titles[number]), body=body, back="" if number == "1" else BACK)
        write_cp932(os.path.join(work, number + ".htm"), page)
    shutil.copyfile(os.path.join(help_folder, "style.css"), os.path.join(work, "style.css"))

    toc = ['<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<html><body>\n<ul>\n']
    for heading, children in CONTENTS:
        if children is None:
            toc.append(sitemap_item(titles[heading], heading + ".htm"))
            continue
        toc.append(sitemap_item(heading))
        toc.append("<ul>\n")
        toc.extend(sitemap_item(titles[child], child + ".htm") for child in children)
        toc.append("</ul>\n")
    toc.append("</ul>\n</body></html>\n")
    write_cp932(os.path.join(work, "toc.hhc"), "".join(toc))
    files = "\n".join([number + ".htm" for number in topics] + ["style.css"])
    write_cp932(os.path.join(work, "Marbloom.hhp"), PROJECT.format(files=files))

    result = subprocess.run(["chmcmd", "Marbloom.hhp"], cwd=work, capture_output=True, text=True)
    built = os.path.join(work, "Marbloom.chm")
    if result.returncode != 0 or not os.path.exists(built):
        sys.exit("chmcmd failed:\n" + result.stdout + result.stderr)
    pin_times(built)
    missing = [number for number in topics if "/" + number + ".htm" not in directory(open(built, "rb").read())]
    if missing:
        sys.exit(f"chmcmd left out the topics {missing}")
    shutil.copyfile(built, output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: make_chm.py HELP_FOLDER WORK_FOLDER OUTPUT.chm")
    main(*sys.argv[1:])
