#!/usr/bin/env bash
# The program's own build holds neither the test endpoint nor the test authority: only the test
# build, which links tests/linux/test_endpoint_linux.cpp, names their variables.
# Usage: release_has_no_test_endpoint.sh <program> <test build of the program>
set -u
names='KX_TEST_HTTPS_ADDRESS|KX_TEST_CA_FILE'
if strings -a "$1" | grep -E "$names"; then
  echo "FAIL: the program contains the test endpoint" >&2
  exit 1
fi
[ "$(strings -a "$2" | grep -cE "$names")" -ge 2 ] || { echo "FAIL: the check sees nothing" >&2; exit 1; }
echo ok
