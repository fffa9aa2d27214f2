"""The parts of tools/package: the release facts, the embeddable archive's check, the build,
the signing, the zip and the MSI. tools/lib/package.py is the command that joins them."""
