# The Vulkan backend shipped with the toolkit keeps the font atlas as an RGBA texture whose colour
# channels are all white: four bytes a pixel where one carries the glyphs. A copy of it in the
# build folder uploads the atlas's alpha channel alone (R8) and reads it back through the image
# view as white with that alpha, which the unchanged shaders draw alike. Each change must match
# the shipped source exactly; configuration stops when one no longer does.

function(_kx_replace_exactly text_var old new)
  string(FIND "${${text_var}}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The toolkit's Vulkan backend no longer holds:\n${old}")
  endif()
  string(REPLACE "${old}" "${new}" replaced "${${text_var}}")
  set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

# Sets result to the path of the changed copy of the backend source.
function(kx_vulkan_backend_with_alpha_font source result)
  file(READ "${source}" text)
  _kx_replace_exactly(text
    "GetTexDataAsRGBA32(&pixels, &width, &height);\n    size_t upload_size = width * height * 4 * sizeof(char);"
    "GetTexDataAsAlpha8(&pixels, &width, &height);\n    size_t upload_size = width * height * sizeof(char);")
  _kx_replace_exactly(text
    "info.imageType = VK_IMAGE_TYPE_2D;\n        info.format = VK_FORMAT_R8G8B8A8_UNORM;"
    "info.imageType = VK_IMAGE_TYPE_2D;\n        info.format = VK_FORMAT_R8_UNORM;")
  _kx_replace_exactly(text
    "info.viewType = VK_IMAGE_VIEW_TYPE_2D;\n        info.format = VK_FORMAT_R8G8B8A8_UNORM;"
    "info.viewType = VK_IMAGE_VIEW_TYPE_2D;\n        info.format = VK_FORMAT_R8_UNORM;\n        info.components = {VK_COMPONENT_SWIZZLE_ONE, VK_COMPONENT_SWIZZLE_ONE,\n                           VK_COMPONENT_SWIZZLE_ONE, VK_COMPONENT_SWIZZLE_R};")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/imgui_impl_vulkan_alpha_font.cpp")
  # Rewritten only when it changes, so a new configuration compiles nothing again.
  file(WRITE "${out}.new" "${text}")
  file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
  file(REMOVE "${out}.new")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  set(${result} "${out}" PARENT_SCOPE)
endfunction()
