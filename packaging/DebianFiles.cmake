# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it has installed the files into its staging folder: adds what only the Debian package
# carries. The changelog of the release, signed by the maintainer, as /usr/share/doc/luchegran/changelog.gz
# compressed as Debian does (gzip -9n: no name and no time stamp in the archive, so the same input gives the
# same package).
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

execute_process(COMMAND date --utc --rfc-email --date "${CPACK_LUCHEGRAN_RELEASE_DATE}"
                OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(doc_dir "${staging}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc_dir}")
configure_file("${CPACK_LUCHEGRAN_PACKAGING_DIR}/changelog.in" "${doc_dir}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${doc_dir}/changelog" COMMAND_ERROR_IS_FATAL ANY)
