# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the built tree with CPack, unpacks it into a
# scratch root and checks what a clean machine would get: the control fields,
# the files in their places, and a program that starts from them. Then checks
# it as a distribution would: lintian with no error and no warning, the
# desktop entry and the AppStream metadata valid.
#   cmake -DBUILD_DIR=<build tree> -P package_deb.cmake

if(NOT BUILD_DIR)
  message(FATAL_ERROR "BUILD_DIR not given")
endif()
set(scratch ${BUILD_DIR}/package-test)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
# What the tools and the program leave in the temporary folder (lintian's
# caches, Qt's runtime folder) stays in the scratch folder.
set(ENV{TMPDIR} ${scratch}/tmp)
file(MAKE_DIRECTORY $ENV{TMPDIR})

function(fail)
  message(FATAL_ERROR "package check failed: ${ARGN}")
endfunction()

# `text` must match `regex`.
function(expect_match text regex what)
  if(NOT text MATCHES "${regex}")
    fail("${what}:\n${text}")
  endif()
endfunction()

execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${scratch}
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("cpack failed: ${out}")
endif()
file(GLOB debs ${scratch}/velorim_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  fail("expected one velorim_*.deb in ${scratch}, found: ${debs}")
endif()

# Control fields.
execute_process(COMMAND dpkg-deb --field ${debs} Package Architecture Depends Recommends
                OUTPUT_VARIABLE control RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("dpkg-deb cannot read the package")
endif()
expect_match("${control}" "Package: velorim\n" "package name")
expect_match("${control}" "Architecture: [a-z0-9]+\n" "architecture")
foreach(dep libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins xdg-utils
            libc6 libical3 libzip4 libpugixml1v5 libfontconfig1 libqt6network6 libqt6keychain1
            libsecret-1-0)
  expect_match("${control}" "Depends: [^\n]*${dep}" "Depends lacks ${dep}")
endforeach()
expect_match("${control}" "Recommends: [^\n]*fonts-liberation" "Recommends lacks fonts-liberation")

# Files in their places.
set(root ${scratch}/root)
execute_process(COMMAND dpkg-deb -x ${debs} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("dpkg-deb cannot unpack the package")
endif()
set(app_id cz.velorim.Velorim)
foreach(f usr/bin/velorim usr/bin/velorim-start usr/share/applications/${app_id}.desktop
          usr/share/icons/hicolor/scalable/apps/${app_id}.svg usr/share/velorim/Velorim.html
          usr/share/velorim/Velorim.pdf usr/share/metainfo/${app_id}.metainfo.xml
          usr/share/man/man1/velorim.1.gz usr/share/man/man1/velorim-start.1.gz
          usr/share/doc/velorim/copyright usr/share/doc/velorim/changelog.gz)
  if(NOT EXISTS ${root}/${f})
    fail("missing /${f}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing)
expect_match("${listing}" "-rwxr-xr-x [^\n]* \\./usr/bin/velorim\n" "velorim is not executable")
expect_match("${listing}" "-rwxr-xr-x [^\n]* \\./usr/bin/velorim-start\n"
             "velorim-start is not executable")

file(READ ${root}/usr/share/applications/${app_id}.desktop desktop)
foreach(line "Type=Application" "Name=Velorim" "Exec=velorim-start" "Icon=${app_id}"
             "Terminal=false")
  expect_match("${desktop}" "\n${line}\n" "desktop entry lacks ${line}")
endforeach()

# The launcher makes ~/Velorim and starts the program there; the sheet command
# needs no display and writes nothing.
set(home ${scratch}/home)
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} QT_QPA_PLATFORM=offscreen
                        ${root}/usr/bin/velorim-start sheet --kalendar Norvata --smena "Směna A"
                        --rok 2024
                WORKING_DIRECTORY ${scratch} RESULT_VARIABLE rc OUTPUT_VARIABLE sheet
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the installed program did not start: ${err}")
endif()
if(NOT IS_DIRECTORY ${home}/Velorim)
  fail("the launcher did not make ~/Velorim")
endif()
expect_match("${sheet}" "184 - směn" "unexpected sheet")

# What help2man or a packaging script asks of the installed program.
execute_process(COMMAND ${root}/usr/bin/velorim --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
expect_match("${rc}: ${out}" "^0: velorim [0-9]+\\.[0-9]+\\.[0-9]+\n$" "velorim --version")

# A distribution's checks (scripts/install-deps installs the tools).
# check(<what> <command>...): the command must end with status 0; its output
# is shown when it does not.
function(check what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("${what} (${ARGV1}: ${rc}):\n${out}")
  endif()
endfunction()
check("lintian reports errors or warnings" lintian --fail-on error,warning --tag-display-limit 0
      ${debs})
check("the desktop entry is not valid" desktop-file-validate
      ${root}/usr/share/applications/${app_id}.desktop)
check("the AppStream metadata is not valid" appstreamcli validate --no-net
      ${root}/usr/share/metainfo/${app_id}.metainfo.xml)
# The metadata with the desktop entry and icon it names, as installed.
check("the installed AppStream metadata is not valid" appstreamcli validate-tree --no-net ${root})

file(REMOVE_RECURSE ${scratch})
