# Builds that reproduce byte for byte, whatever folder the sources and the build are in: the
# compilers write the folders into the debug information relative to them. (The program's code
# and the layer name no source file in their texts; a test that finds the sources by its own
# __FILE__ keeps the real path.) The times in the packages come from SOURCE_DATE_EPOCH, which
# scripts/release.sh sets from the commit; the tools that make the packages read it from the
# environment.
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=. -fdebug-prefix-map=${PROJECT_BINARY_DIR}=build)
