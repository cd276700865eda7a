# Debian packages installed by scripts/setup.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image)
# 2D physics of the screw puzzle (libbox2d-dev): hinged boards that swing and fall, point and circle queries.
find_package(box2d 2.4 REQUIRED)
# 3D physics of the 3D tile game's pile (libbullet-dev); without it the game runs its deterministic
# stand-in (src/tile/modes/tile3d/StandInPhysics.cpp).
pkg_check_modules(BULLET IMPORTED_TARGET bullet)

add_library(lexora_deps_engine INTERFACE)
target_link_libraries(lexora_deps_engine INTERFACE nlohmann_json::nlohmann_json PkgConfig::SDL2 ZLIB::ZLIB PkgConfig::MINIZIP OpenSSL::Crypto
                      SQLite::SQLite3)

add_library(lexora_deps_platform INTERFACE)
target_link_libraries(lexora_deps_platform INTERFACE CURL::libcurl)

add_library(lexora_deps_game INTERFACE)
target_link_libraries(lexora_deps_game INTERFACE PkgConfig::LUA)
