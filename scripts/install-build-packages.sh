#!/usr/bin/env bash
# Installs the Debian packages an optimised build of the editor needs (only
# those missing), for building and installing it by hand with cmake.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

brixa_install_packages "${BRIXA_BUILD_PACKAGES[@]}"
