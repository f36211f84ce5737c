# The Debian package of Tallyrix6, made by cpack from the install rules:
#   cpack --config build-package/CPackConfig.cmake   (tools/package.sh does it all)
# gives tallyrix6_<version>_<arch>.deb, installed under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyrix6)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Orbelle)
set(CPACK_PACKAGE_CONTACT "${TALLYRIX6_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_TALLYRIX6_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake)
# Folders made while installing get 755 whatever the umask of the one packaging.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME tallyrix6)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYRIX6_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TALLYRIX6_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link against, found by dpkg-shlibdeps; then what
# they use without linking: the Japanese fonts of the screen and the prints,
# and Qt's own texts in Japanese.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
# 電卓を起動 starts the first of these it finds.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-calculator | kcalc | galculator | x11-apps")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line is the synopsis; the rest, indented by cpack, the long text,
# an empty line between its paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "cash book for Japanese small businesses and households
Tallyrix6 keeps the cash book of a Japanese small business or a household.
One file per fiscal year (.exv) holds the main cash book, petty-cash books
and bank books. Income and expenses are entered by account title and
description, with transfers between books, closing days and month locks.
The year is shown as ledgers with carry-forward and total rows, a monthly
table of the account titles and a bar graph, and printed on plain A4 or B4
paper or onto pre-printed ledger forms. Backups, CSV export and carrying the
balances into the next year are included.

The package holds the program tallyrix6 and the command tallyrix6-cli,
which checks, prints into PDF files and exports year files without a display.

Tallyrix6 は小規模事業者と家庭のための現金出納帳ソフトです。会計年度ごとに
一つのファイルに現金出納帳・小口現金出納帳・預金出納帳をまとめて記帳し、
月別一覧表やグラフで集計し、A4/B4 用紙や市販の出納帳用紙に印刷します。")

include(CPack)
