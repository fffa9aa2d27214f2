"""The few facts of a Windows PE image that the release checks need."""

import struct

from release.common import Refused


class PeImage:
    """The few facts of a Windows PE image that the check needs."""

    def __init__(self, data, name="python314.dll"):
        self.data = data
        try:
            self._parse()
        except (struct.error, IndexError, UnicodeDecodeError):
            raise Refused(f"{name} is not a valid Windows library") from None

    def _u16(self, offset):
        return struct.unpack_from("<H", self.data, offset)[0]

    def _u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def _parse(self):
        if self.data[:2] != b"MZ":
            raise struct.error("no MZ header")
        pe = self._u32(0x3C)
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise struct.error("no PE header")
        coff = pe + 4
        self.machine = self._u16(coff)
        sections = self._u16(coff + 2)
        optional_size = self._u16(coff + 16)
        self.is_dll = bool(self._u16(coff + 18) & 0x2000)
        optional = coff + 20
        self.magic = self._u16(optional)
        self.exports, self.imports, self.export_name = set(), [], ""
        if self.magic != 0x20B:
            return
        directories = self._u32(optional + 108)
        table = optional + optional_size
        self.sections = [struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
                         for i in range(sections)]
        export_rva = self._u32(optional + 112) if directories > 0 else 0
        import_rva = self._u32(optional + 120) if directories > 1 else 0
        if export_rva:
            export = self._offset(export_rva)
            self.export_name = self._text(self._u32(export + 12))
            names = self._offset(self._u32(export + 32))
            for i in range(self._u32(export + 24)):
                self.exports.add(self._text(self._u32(names + 4 * i)))
        if import_rva:
            descriptor = self._offset(import_rva)
            while any(self.data[descriptor:descriptor + 20]):
                self.imports.append(self._text(self._u32(descriptor + 12)))
                descriptor += 20

    def _offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise struct.error("address outside the sections")

    def _text(self, rva):
        start = self._offset(rva)
        end = self.data.index(b"\0", start)
        return self.data[start:end].decode("ascii")
