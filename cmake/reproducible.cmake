# Builds that reproduce byte for byte, whatever folder the sources and the build are in: the
# compilers write the folders into the files (debug information, assertion texts) relative to them.
# The times in the packages come from SOURCE_DATE_EPOCH, which scripts/release.sh sets from the
# commit; the tools that make the packages read it from the environment.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
