# The update framework's build settings: the release feed and the release key that quorrel.exe
# trusts, and a throwaway key and a feed on this machine for the build the tests install.

set(QUORREL_UPDATE_FEED "https://api.github.com/repos/quorrel/quorrel/releases" CACHE STRING
    "Release feed of quorrel.exe: HTTPS, in the code-hosting service's releases JSON form")
set(QUORREL_RELEASE_PUBLIC_KEY "${PROJECT_SOURCE_DIR}/installer/release-public-key.pem" CACHE FILEPATH
    "PEM file of the ECDSA P-256 public key that signs releases (scripts/release new-key makes one)")

find_program(QUORREL_OPENSSL openssl REQUIRED)

# The public point (x then y, 128 hexadecimal digits) of a P-256 public key in a PEM file.
function(quorrel_public_key_hex pem out_var)
  set(der ${CMAKE_BINARY_DIR}/update-settings-key.der)
  execute_process(COMMAND ${QUORREL_OPENSSL} pkey -pubin -in ${pem} -outform DER -out ${der}
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "${pem} is not a PEM public key")
  endif()
  file(READ ${der} hex HEX)
  file(REMOVE ${der})
  # A P-256 key with an uncompressed point: this fixed 27-byte prefix, then x and y.
  set(prefix "3059301306072a8648ce3d020106082a8648ce3d03010703420004")
  string(LENGTH "${hex}" length)
  string(SUBSTRING "${hex}" 0 54 start)
  if(NOT length EQUAL 182 OR NOT start STREQUAL prefix)
    message(FATAL_ERROR "${pem} is not an ECDSA P-256 public key")
  endif()
  string(SUBSTRING "${hex}" 54 128 point)
  set(${out_var} ${point} PARENT_SCOPE)
endfunction()

if(EXISTS "${QUORREL_RELEASE_PUBLIC_KEY}")
  quorrel_public_key_hex(${QUORREL_RELEASE_PUBLIC_KEY} QUORREL_RELEASE_KEY_HEX)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORREL_RELEASE_PUBLIC_KEY})
else()
  set(QUORREL_RELEASE_KEY_HEX "")
  message(STATUS "No release key (${QUORREL_RELEASE_PUBLIC_KEY}): quorrel.exe will accept no update")
endif()

# The tests' own key pair, made once per build folder and never kept anywhere else.
set(QUORREL_TEST_KEY_DIR ${CMAKE_BINARY_DIR}/update-test)
set(QUORREL_TEST_PRIVATE_KEY ${QUORREL_TEST_KEY_DIR}/release-test-key.pem)
if(NOT EXISTS ${QUORREL_TEST_PRIVATE_KEY})
  file(MAKE_DIRECTORY ${QUORREL_TEST_KEY_DIR})
  execute_process(COMMAND ${QUORREL_OPENSSL} ecparam -name prime256v1 -genkey -noout
                          -out ${QUORREL_TEST_PRIVATE_KEY}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "openssl could not make the tests' key pair")
  endif()
  file(CHMOD ${QUORREL_TEST_PRIVATE_KEY} PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
execute_process(COMMAND ${QUORREL_OPENSSL} pkey -in ${QUORREL_TEST_PRIVATE_KEY} -pubout
                        -out ${QUORREL_TEST_KEY_DIR}/release-test-key.pub.pem
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "openssl could not read ${QUORREL_TEST_PRIVATE_KEY}")
endif()
quorrel_public_key_hex(${QUORREL_TEST_KEY_DIR}/release-test-key.pub.pem QUORREL_TEST_KEY_HEX)

# Each build folder gets its own port, so that builds side by side on one machine can run their
# tests at the same time.
string(MD5 folder_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING ${folder_hash} 0 4 folder_hash)
math(EXPR port_guess "0x${folder_hash} % 20000 + 30000")
set(QUORREL_TEST_FEED_PORT ${port_guess} CACHE STRING "Port of the tests' loopback release feed")
set(QUORREL_TEST_FEED "http://127.0.0.1:${QUORREL_TEST_FEED_PORT}/repos/quorrel/quorrel/releases")
