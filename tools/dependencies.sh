# The Debian packages the build and the tests need; sourced by test.sh and run.sh.
OXLEN_PACKAGES=(
  cmake ninja-build ccache g++ lld pkg-config clang-format python3
  libgtest-dev libgmock-dev libbenchmark-dev libmimalloc-dev libtbb-dev
  libsparsehash-dev zlib1g-dev nlohmann-json3-dev libgc-dev
  libfontconfig-dev fonts-dejavu-core libfreetype-dev
  libssl-dev libfmt-dev libcurl4-openssl-dev ca-certificates
  lzma-dev libstb-dev libpng-dev libjpeg62-turbo-dev bison
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libenet-dev
  libcairo2-dev
  libbullet-dev
  libbox2d-dev
  libvorbis-dev libogg-dev libopenal-dev libmpg123-dev libxmp-dev
  libsecret-1-dev
  # The credential store's tests: a private session bus and a keyring answering as the Secret Service.
  dbus-daemon gnome-keyring
)

# Installs the packages that are missing; runs apt-get update only when something must be installed.
install_dependencies() {
  local missing=()
  local package
  for package in "${OXLEN_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}
