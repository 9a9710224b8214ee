<div class='FIXME' >
<?php Include('GlobalFrame.php');?>

<?php /* FrameRef failed! */ ?>


</div>
