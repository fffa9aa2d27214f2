"""The per-user MSI of the release folder, built with wixl from msi.wxs beside this file.

Each program is offered for .tsv files in the user's own classes (HKCU\\Software\\Classes): a
value under .tsv\\OpenWithProgids and a ProgID of its own with the program's icon, its name as the
program's string in three languages, and the open command. The .tsv key's own default and the
user's choice of program stay as they were; removal takes the values away again.

wixl writes an empty name for a non-ASCII shortcut, ignores the database code page and cannot
allow the same version to upgrade. So it is given ASCII names, and three tables are then
imported into its database with msibuild: _ForceCodepage (1251, so the string pool holds the
Russian names as Windows Installer will read them), Shortcut (the real names) and Upgrade
(same-version upgrades)."""

import os
import re
import shutil
from pathlib import Path
from string import Template
from xml.sax.saxutils import quoteattr

from release.common import ROOT, Refused, run

# The Russian title is the shortcut's name; the database keeps its strings in this code page.
MSI_CODEPAGE = 1251
TEMPLATE = Path(__file__).with_name("msi.wxs")


def folder_elements(tree, msi_dir, product):
    """The WiX elements of the folder tree, and the ids of their components.

    One component per file, keyed by the file; one per folder below the program folder, keyed
    by a value of the user's registry, so that uninstall removes the folder too."""
    ids, components = set(), []

    def identifier(prefix, relative):
        base = f"{prefix}_" + re.sub(r"[^A-Za-z0-9_]", "_", relative)[:60]
        name, number = base, 1
        while name.lower() in ids:
            number += 1
            name = f"{base}_{number}"
        ids.add(name.lower())
        return name

    def directory(folder, indent):
        lines = []
        for path in sorted(folder.iterdir()):
            relative = path.relative_to(tree).as_posix()
            component = identifier("c", relative)
            components.append(component)
            if path.is_dir():
                lines += [
                    f'{indent}<Directory Id="{identifier("d", relative)}" Name={quoteattr(path.name)}>',
                    f'{indent}  <Component Id="{component}" Guid="*" Win64="yes">',
                    f'{indent}    <RegistryValue Root="HKCU" Key="Software\\{product}\\Folders" '
                    f'Name={quoteattr(relative)} Type="integer" Value="1" KeyPath="yes"/>',
                    f'{indent}    <RemoveFolder Id="{identifier("r", relative)}" On="uninstall"/>',
                    f"{indent}  </Component>",
                ]
                lines += directory(path, indent + "  ")
                lines.append(f"{indent}</Directory>")
            else:
                lines += [
                    f'{indent}<Component Id="{component}" Guid="*" Win64="yes">',
                    f'{indent}  <File Id="{identifier("f", relative)}" Name={quoteattr(path.name)} '
                    f'Source={quoteattr(os.path.relpath(path, msi_dir))} KeyPath="yes"/>',
                    f"{indent}</Component>",
                ]
        return lines

    return directory(tree, "            "), components


def prog_id(facts, program):
    """The ProgID of a program: letters, digits and periods only, as Windows asks."""
    vendor = re.sub(r"[^A-Za-z0-9]", "", facts.product)
    return f"{vendor}.{Path(program.exe).stem}.tsv"


def open_with_elements(facts):
    """The components that offer each program for .tsv files, and their ids.

    The names are indirect strings ("@FILE,-ID"): Windows reads them from the program in the
    language it shows. The command passes the file as the one argument, quoted, as the shell
    fills in %1."""
    indent = "            "
    lines, ids = [], []
    for p in facts.programs:
        progid = prog_id(facts, p)
        classes = f"Software\\Classes\\{progid}"
        name = f"@[INSTALLDIR]{p.exe},-{facts.name_string}"
        values = [
            ("Software\\Classes\\.tsv\\OpenWithProgids", progid, "", ' KeyPath="yes"'),
            (classes, None, p.english, ""),
            (classes, "FriendlyTypeName", name, ""),
            (f"{classes}\\DefaultIcon", None, f"[INSTALLDIR]{p.exe},0", ""),
            (f"{classes}\\shell\\open", "FriendlyAppName", name, ""),
            (f"{classes}\\shell\\open\\command", None, f'"[INSTALLDIR]{p.exe}" "%1"', ""),
        ]
        ids.append(f"c_open_with_{p.tool}")
        lines.append(f'{indent}<Component Id="{ids[-1]}" Guid="*" Win64="yes">')
        for key, value_name, value, extra in values:
            named = "" if value_name is None else f" Name={quoteattr(value_name)}"
            lines.append(f'{indent}  <RegistryValue Root="HKCU" Key={quoteattr(key)}{named} '
                         f'Type="string" Value={quoteattr(value)}{extra}/>')
        lines.append(f"{indent}</Component>")
    return lines, ids


def wix_text(tree, msi_dir, facts):
    """msi.wxs filled in for the folder tree and the facts."""
    files, components = folder_elements(tree, msi_dir, facts.product)
    open_with, open_with_ids = open_with_elements(facts)
    # ASCII names here (the tool keys); the Russian titles replace them in the database. The
    # programs start in the user's Documents, where Open and Save then look first, not in the
    # program folder.
    shortcuts = [
        f'            <Shortcut Id="s_{p.tool}" Name="{p.tool}" Description={quoteattr(p.english)} '
        f'Target="[INSTALLDIR]{p.exe}" WorkingDirectory="PersonalFolder" Icon="{p.tool}.ico"/>'
        for p in facts.programs]
    return Template(TEMPLATE.read_text(encoding="utf-8")).substitute(
        product=facts.product, version=facts.version, codepage=MSI_CODEPAGE,
        upgrade_code=facts.upgrade_code,
        icons="\n".join(f'    <Icon Id="{p.tool}.ico" SourceFile="{p.tool}.ico"/>' for p in facts.programs),
        files="\n".join(files), shortcuts="\n".join(shortcuts), open_with="\n".join(open_with),
        open_with_refs="\n".join(f'      <ComponentRef Id="{c}"/>' for c in open_with_ids),
        component_refs="\n".join(f'      <ComponentRef Id="{c}"/>' for c in components))


def write_msi(tree, work, facts):
    """The MSI of the folder tree in work, with the Russian shortcut names read back."""
    msi_dir = work / "msi"
    msi_dir.mkdir()
    for program in facts.programs:
        shutil.copyfile(ROOT / "resources" / program.tool / "icon.ico", msi_dir / f"{program.tool}.ico")
    (msi_dir / "orvel.wxs").write_text(wix_text(tree, msi_dir, facts), encoding="utf-8")
    msi = work / facts.msi_name
    run(["wixl", "-a", "x64", "-o", str(msi), "orvel.wxs"], "wixl", cwd=msi_dir)

    def table(name):
        return run(["msiinfo", "export", str(msi), name], f"reading the {name} table").splitlines()

    def put(name, lines):
        (msi_dir / f"{name}.idt").write_text("\r\n".join(lines) + "\r\n", encoding="utf-8")
        run(["msibuild", str(msi), "-i", f"{name}.idt"], f"writing the {name} table", cwd=msi_dir)

    put("_ForceCodepage", ["", "", f"{MSI_CODEPAGE}\t_ForceCodepage"])
    russian = {p.tool: p.russian for p in facts.programs}
    rows = table("Shortcut")
    header = rows[0].split("\t")
    named = []
    for row in rows[3:]:
        cells = row.split("\t")
        cells[header.index("Name")] = russian[cells[header.index("Name")]]
        named.append("\t".join(cells))
    put("Shortcut", rows[:3] + named)
    rows = table("Upgrade")
    header = rows[0].split("\t")
    upgraded = []
    for row in rows[3:]:
        cells = row.split("\t")
        if cells[header.index("ActionProperty")] == "WIX_UPGRADE_DETECTED":
            # msidbUpgradeAttributesVersionMaxInclusive: this version replaces itself too.
            cells[header.index("Attributes")] = str(int(cells[header.index("Attributes")]) | 0x200)
        upgraded.append("\t".join(cells))
    put("Upgrade", rows[:3] + upgraded)

    # Read back what the database now says.
    rows = table("Shortcut")
    column = rows[0].split("\t").index("Name")
    names = sorted(row.split("\t")[column] for row in rows[3:])
    if names != sorted(russian.values()):
        raise Refused(f"the MSI's shortcut names came out as {names}")
    return msi
