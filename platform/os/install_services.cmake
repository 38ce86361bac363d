# SHA-256 from the system's cryptography: OpenSSL's libcrypto on Linux, CNG on Windows (which also
# gives the random names of private folders).
if(WIN32)
  target_link_libraries(kx_platform_os PRIVATE bcrypt)
else()
  find_package(OpenSSL REQUIRED)
  target_link_libraries(kx_platform_os PRIVATE OpenSSL::Crypto)
endif()
