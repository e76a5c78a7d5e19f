# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/add-licence-headers and scripts/check-sources: which
# files carry the licence's SPDX line, and how it reads in each.

licence_id=GPL-3.0-or-later

# Every file that carries it, NUL-separated: the C++ sources and headers of
# src, tests, fuzz, bench and docs; the CMake files; the shell scripts.
licensed_files() {
  {
    find src tests fuzz bench docs -type f \( -name '*.cpp' -o -name '*.h' \) -print0
    find . -path ./.git -prune -o -path './build*' -prune -o -type f \
      \( -name CMakeLists.txt -o -name '*.cmake' \) -printf '%P\0'
    local script
    for script in run test .ci/run scripts/check-sources scripts/install-deps \
      scripts/add-licence-headers scripts/licence-files.sh packaging/velorim-start; do
      [ -f "$script" ] && printf '%s\0' "$script"
    done
  } | sort -zu
}

# The line as the file's comments are written.
licence_line() {
  case $1 in
    *.cpp | *.h) echo "// SPDX-License-Identifier: $licence_id" ;;
    *) echo "# SPDX-License-Identifier: $licence_id" ;;
  esac
}

# Whether the line is there: first, or second after a "#!" line.
has_licence_line() {
  local line
  line=$(licence_line "$1")
  if [[ $(head -c 2 "$1") == '#!' ]]; then
    [[ $(sed -n 2p "$1") == "$line" ]]
  else
    [[ $(head -n 1 "$1") == "$line" ]]
  fi
}
