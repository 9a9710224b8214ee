<div class='FIXME' >
<?php include __DIR__ . '/GlobalFrame.php';?>

<?php /* FrameRef failed! */ ?>


</div>
