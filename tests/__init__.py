"""The tests of grafexp, one Python package imported from the repository's root (CTest sets PYTHONPATH)."""
