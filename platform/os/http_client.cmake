# The HTTPS client: libcurl with OpenSSL on Linux, WinHTTP on Windows, both trusting only the
# root certificates built in from the build machine's bundle.
set(KX_ROOT_CERTIFICATES /etc/ssl/certs/ca-certificates.crt
    CACHE FILEPATH "PEM bundle of the public root certificates built into the program")
set(roots_source ${CMAKE_CURRENT_BINARY_DIR}/root_certificates.cpp)
add_custom_command(
  OUTPUT ${roots_source}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${KX_ROOT_CERTIFICATES} -DOUTPUT=${roots_source}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_root_certificates.cmake
  DEPENDS ${KX_ROOT_CERTIFICATES} ${CMAKE_CURRENT_LIST_DIR}/embed_root_certificates.cmake
  VERBATIM)
target_sources(kx_platform_os PRIVATE ${roots_source})

if(WIN32)
  target_link_libraries(kx_platform_os PRIVATE winhttp crypt32)
else()
  find_package(CURL REQUIRED)
  find_package(OpenSSL REQUIRED)
  target_link_libraries(kx_platform_os PRIVATE CURL::libcurl OpenSSL::Crypto)
endif()
