# The program's pictures, drawn as reviewable pixel-art text and turned into .bmp and .ico files
# at build time. Sets ZK_IMAGE_DIR (where the generated files are) and ZK_IMAGE_FILES.
set(ZK_IMAGE_DIR ${CMAKE_BINARY_DIR}/images)
set(ZK_IMAGE_FILES "")
